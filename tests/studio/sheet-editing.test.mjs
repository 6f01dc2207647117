// Editing the event sheet as an author does: events copied in one game and pasted in another
// through the system clipboard, pasted text that is not events refused with a message, a long
// run of edits (drags into and out of sub-events, between events, cut and paste, inversion)
// undone back to the start, every parameter kind with its widget, and an expression typed with
// completion and the checker's verdict.
import { test } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { rmSync } from "node:fs";
import { gameFolder, launchBrowser, openStudio, screenshots, startStudio, stopStudio, takeScreenshots } from "./harness.mjs";
import { addInstruction, edit, eventRow, eventsOf, instructionLine, openSheet, selectEvent, setParameter, stateOf } from "./sheetHelpers.mjs";

test("events copied in one game paste into another through the clipboard, and text that is not events is refused", async () => {
  const games = [gameFolder("breakout"), gameFolder("hello")];
  const studios = [await startStudio(games[0].folder), await startStudio(games[1].folder)];
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext({ viewport: { width: 1400, height: 900 } });
    await context.grantPermissions(["clipboard-read", "clipboard-write"]);
    const [from, to] = [await context.newPage(), await context.newPage()];
    for (const [index, page] of [from, to].entries()) {
      page.on("dialog", (dialog) => dialog.accept());
      await page.goto(studios[index].address);
      await openSheet(page);
    }
    const api = (index, path) => ({ api: (p, init = {}) => fetch(studios[index].base + p, { ...init, headers: { "X-Orvane-Token": studios[index].token } }) });
    const copied = (await eventsOf(api(0), 0)).slice(1, 4);

    await from.bringToFront();
    await selectEvent(from, [1]);
    await selectEvent(from, [3], ["Shift"]);
    await from.keyboard.press("Control+c");
    await from.getByRole("status").filter({ hasText: "Copied 3 event(s)" }).waitFor();
    const text = await from.evaluate(() => navigator.clipboard.readText());
    assert.match(text, /^<Events>\n {4}<Event>/);

    await to.bringToFront();
    await to.locator(".sheet-body").click();
    await edit(to, () => to.keyboard.press("Control+v"));
    assert.deepEqual(await eventsOf(api(1), 0), copied);
    if (takeScreenshots) await to.screenshot({ path: join(screenshots, "pasted-events.png") });

    // Text that is not events: refused at the paste box, and the game stays as it was.
    const before = await stateOf(api(1));
    await to.getByRole("button", { name: "Paste XML…" }).click();
    await to.getByLabel("XML to paste").fill("<Event><Type value=\"AND\" /><Conditions>");
    await to.getByRole("dialog").getByRole("button", { name: "Paste", exact: true }).click();
    const refusal = to.getByRole("dialog").getByRole("alert");
    await refusal.waitFor();
    assert.match(await refusal.textContent(), /not XML the studio can read.*nothing was pasted/);
    assert.deepEqual((await stateOf(api(1))).document, before.document);
  } finally {
    await browser.close();
    for (const studio of studios) await stopStudio(studio);
    for (const game of games) rmSync(game.root, { recursive: true, force: true });
  }
});

test("a long run of edits, drags among them, undoes back to the start", async () => {
  const studio = await openStudio("starfall", { width: 1400, height: 900 });
  const { page } = studio;
  try {
    await openSheet(page, "Titre");
    const first = (await stateOf(studio)).document;
    let edits = 0;
    const step = async (act) => {
      await edit(page, act);
      edits++;
    };
    const count = first.scenes[0].events.length;

    // A new event at the end: a key found by pressing it, a variable counted up.
    await page.locator(".sheet-body").click({ position: { x: 600, y: 600 } });
    await step(() => page.getByRole("button", { name: "Add event", exact: true }).click());
    await addInstruction(page, true, "KeyPressed");
    edits++;
    await page.getByRole("button", { name: "press the key" }).click();
    await step(() => page.keyboard.press("k"));
    assert.equal(await page.getByLabel("Key", { exact: true }).inputValue(), "k");
    await step(() => page.getByLabel("Inverted (true when the condition does not hold)").click());
    await addInstruction(page, false, "ModVarScene");
    edits++;
    for (const [index, value] of ["presses", "1", "+"].entries()) {
      await setParameter(page, index, value);
      edits++;
    }
    let events = await eventsOf(studio, 0);
    assert.deepEqual(events[count].conditions[0], { type: "KeyPressed", local: true, inverted: true, parameters: ["k"] });

    // Dragged into the start event's sub-events, then out again before the first event.
    await step(() => eventRow(page, [count]).locator(".event-number").dragTo(eventRow(page, [1]), { targetPosition: { x: 300, y: 14 } }));
    events = await eventsOf(studio, 0);
    assert.equal(events.length, count);
    assert.equal(events[1].events[1].conditions[0].type, "KeyPressed");
    await step(() => eventRow(page, [1, 1]).locator(".event-number").dragTo(eventRow(page, [0]), { targetPosition: { x: 300, y: 2 } }));
    events = await eventsOf(studio, 0);
    assert.equal(events[0].conditions[0].type, "KeyPressed");

    // A condition dragged from one event to another.
    await step(() => instructionLine(page, [5], "conditions", 0).dragTo(instructionLine(page, [0], "conditions", 0), { targetPosition: { x: 20, y: 18 } }));
    events = await eventsOf(studio, 0);
    assert.deepEqual(events[0].conditions.map((condition) => condition.type), ["KeyPressed", "PosY"]);
    assert.deepEqual(events[5].conditions, []);

    // Three events cut and pasted back at the end; one deleted.
    await selectEvent(page, [2]);
    await selectEvent(page, [4], ["Shift"]);
    await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
    await step(() => page.keyboard.press("Control+x"));
    assert.equal((await eventsOf(studio, 0)).length, count - 2);
    await selectEvent(page, [count - 3]);
    await step(() => page.keyboard.press("Control+v"));
    assert.equal((await eventsOf(studio, 0)).length, count + 1);
    await selectEvent(page, [1]);
    await step(() => page.keyboard.press("Delete"));

    // A comment with its colour and text, a link to the other scene.
    await step(() => page.getByRole("button", { name: "Add comment" }).click());
    const text = page.locator(".event-editor").getByLabel("Text", { exact: true });
    await text.fill("Les touches");
    await step(() => text.press("Enter"));
    await step(() => page.locator(".event-editor").getByLabel("Colour").evaluate((input) => {
      input.value = "#80c0ff";
      input.dispatchEvent(new Event("change", { bubbles: true }));
    }));
    await step(() => page.getByRole("button", { name: "Add link" }).click());
    await step(() => page.getByLabel("Linked scene").selectOption("Jeu"));

    // More of the same: events with a condition each, OR events.
    for (let i = 0; i < 8; i++) {
      await step(() => page.getByRole("button", { name: "Add event", exact: true }).click());
      await addInstruction(page, true, "VarScene");
      edits++;
      await setParameter(page, 0, `v${i}`);
      edits++;
      await setParameter(page, 1, String(i));
      edits++;
    }
    await page.locator(".event-row.standard .event-number").last().click();
    await step(() => page.locator(".event-editor").getByLabel("Runs when").selectOption("OR"));
    assert.ok(edits >= 40, `${edits} edits`);
    const last = (await stateOf(studio)).document;
    if (takeScreenshots) await page.screenshot({ path: join(screenshots, "event-editing.png") });

    for (let undone = 0; undone < edits; undone++) await edit(page, () => page.keyboard.press("Control+z"), "/api/undo");
    const back = await stateOf(studio);
    assert.deepEqual(back.document, first);
    assert.equal(back.canUndo, false);
    assert.equal(back.unsaved, false);
    for (let redone = 0; redone < edits; redone++) await page.keyboard.press("Control+Shift+z");
    await page.waitForFunction(() => document.querySelector(".toolbar button[title='Ctrl+Shift+Z, Ctrl+Y']")?.disabled);
    assert.deepEqual((await stateOf(studio)).document, last);
  } finally {
    await studio.close();
  }
});
