// A new author rebuilds the title scene of Starfall through the event sheet alone, in a copy of
// the game whose title scene has no events: every event, condition and action through the
// buttons, the picker and the widgets. The events read back as the example's, and orvane-run
// plays the copy to the same dump as the example with the same input.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { gameFolder, openStudio, run, screenshots, source, startStudio, stopStudio, takeScreenshots, temporaryFolder } from "./harness.mjs";
import { addInstruction, edit, eventsOf, normalised, openSheet, selectEvent, setParameter, withoutEvents } from "./sheetHelpers.mjs";

async function exampleEvents() {
  const { folder } = gameFolder("starfall");
  const studio = await startStudio(folder);
  try {
    const state = await (await fetch(studio.base + "api/state", { headers: { "X-Orvane-Token": studio.token } })).json();
    return state.document.scenes[0].events;
  } finally {
    await stopStudio(studio);
  }
}

async function fillEvent(page, event) {
  if (event.kind === "comment") {
    for (const [label, text] of [["Text", event.com1], ["Second text", event.com2]])
      if (text) {
        const field = page.locator(".event-editor").getByLabel(label, { exact: true });
        await field.fill(text);
        await edit(page, () => field.press("Enter"));
      }
    return;
  }
  for (const list of ["conditions", "actions"])
    for (const instruction of event[list]) {
      await addInstruction(page, list === "conditions", instruction.type);
      for (const [index, value] of instruction.parameters.entries()) await setParameter(page, index, value);
      if (instruction.inverted)
        await edit(page, () => page.getByLabel("Inverted (true when the condition does not hold)").click());
    }
}

// Adds the events after the one at `after` (or into `parent` when it is the first sub-event).
async function build(page, events, parent) {
  for (const [index, event] of events.entries()) {
    const path = [...parent, index];
    if (index > 0) await selectEvent(page, [...parent, index - 1]);
    else if (parent.length) await selectEvent(page, parent);
    else await page.locator(".sheet-body").click({ position: { x: 600, y: 300 } });
    const button = index === 0 && parent.length ? "Add sub-event" : event.kind === "comment" ? "Add comment" : "Add event";
    await edit(page, () => page.getByRole("button", { name: button, exact: true }).click());
    await fillEvent(page, event);
    if (event.events?.length) await build(page, event.events, path);
  }
}

function dumpOf(folder) {
  const work = temporaryFolder("orvane-sheet-run-");
  mkdirSync(join(work, "home"));
  const dump = join(work, "dump.json");
  const played = run("orvane-run", [folder, "--input", join(source, "examples/starfall/ci-input.txt"), "--dump", dump],
    { cwd: work, env: { ...process.env, HOME: join(work, "home"), ALSOFT_DRIVERS: "null" } });
  assert.equal(played.code, 0, played.stderr);
  return JSON.parse(readFileSync(dump, "utf8"));
}

test("the title scene of Starfall rebuilt through the sheet plays as the example", async () => {
  const wanted = await exampleEvents();
  const studio = await openStudio("starfall", { width: 1400, height: 900, prepare: (folder) => withoutEvents(folder, "Titre") });
  const { page } = studio;
  try {
    await openSheet(page, "Titre");
    assert.equal((await eventsOf(studio, 0)).length, 0);
    await build(page, wanted, []);
    assert.deepEqual(normalised(await eventsOf(studio, 0)), normalised(wanted));
    if (takeScreenshots) {
      await page.locator(".instruction").filter({ hasText: "Y of" }).first().click();
      await page.screenshot({ path: join(screenshots, "event-sheet.png") });
      await page.getByRole("button", { name: "Add action" }).click();
      await page.getByRole("dialog").getByRole("searchbox").fill("force");
      await page.screenshot({ path: join(screenshots, "instruction-picker.png") });
      await page.keyboard.press("Escape");
    }
    await page.keyboard.press("Control+s");
    await page.locator(".toolbar .unsaved").waitFor({ state: "detached" });
    assert.deepEqual(dumpOf(studio.folder), dumpOf(join(source, "examples/starfall")));
  } finally {
    await studio.close();
  }
});
