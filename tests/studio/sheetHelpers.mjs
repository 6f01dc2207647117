// Driving a scene's event sheet as an author does: clicks, the picker, the widgets, the keys.
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

export async function stateOf(studio) {
  return (await studio.api("api/state")).json();
}

export async function eventsOf(studio, scene) {
  return (await stateOf(studio)).document.scenes[scene].events;
}

// Runs `act` and waits for the edit it sends (or the undo, the redo) to be answered and shown.
export async function edit(page, act, path = "/api/action") {
  const answered = page.waitForResponse((response) => response.url().includes(path), { timeout: 10000 });
  await act();
  const response = await answered;
  if (!response.ok()) throw new Error(`refused: ${await response.text()}`);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

export async function openSheet(page, sceneName) {
  if (sceneName) await page.locator(".navigation .scenes").getByRole("button", { name: sceneName, exact: true }).click();
  await page.getByRole("tab", { name: "Events" }).click();
  await page.locator(".sheet-rows").waitFor();
}

export function eventRow(page, path) {
  return page.locator(`.event-row[data-path="${path.join(".")}"]`);
}

export async function selectEvent(page, path, modifiers = []) {
  await eventRow(page, path).locator(".event-number").click({ modifiers });
}

export function instructionLine(page, path, list, index) {
  return page.locator(`.instruction[data-key="i${path.join(".")}:${list}:${index}"]`);
}

// Chooses the instruction in the picker by its name, among the conditions or the actions.
export async function addInstruction(page, condition, name) {
  await page.getByRole("button", { name: condition ? "Add condition" : "Add action" }).click();
  const picker = page.getByRole("dialog");
  await picker.getByRole("searchbox").fill(name);
  await edit(page, () => picker.getByRole("button", { name, exact: true }).click());
}

// Gives the chosen instruction's parameter `index` the value, through the widget of its kind.
export async function setParameter(page, index, value) {
  const row = page.locator(".event-editor .parameter-row").nth(index);
  const widget = row.locator(".parameter");
  const kind = await widget.getAttribute("data-kind");
  if (kind === "yesno") {
    const box = widget.getByRole("switch");
    const wanted = value === "yes" || value === "oui";
    if ((await box.isChecked()) !== wanted) await edit(page, () => box.click());
    return;
  }
  const select = widget.locator("select");
  if (await select.count()) {
    if ((await select.inputValue()) !== value) await edit(page, () => select.selectOption(value));
    return;
  }
  const field = widget.locator('input[type="text"]');
  if ((await field.inputValue()) === value) return;
  await field.fill(value);
  await field.press("Escape");
  await edit(page, () => field.press("Enter"));
}

// The instructions of a list as the player reads them: trailing empty parameters do nothing.
export function normalised(events) {
  const trim = (parameters) => {
    const kept = [...parameters];
    while (kept.length && kept[kept.length - 1] === "") kept.pop();
    return kept;
  };
  return events.map((event) => {
    const copy = { ...event };
    for (const list of ["conditions", "actions"])
      if (copy[list]) copy[list] = copy[list].map((instruction) => ({ ...instruction, parameters: trim(instruction.parameters) }));
    if (copy.events) copy.events = normalised(copy.events);
    return copy;
  });
}

// A copy of the game without the events of one scene.
export function withoutEvents(folder, sceneName) {
  const file = join(folder, "game.xml");
  const text = readFileSync(file, "latin1");
  const start = text.indexOf(`<Scene nom="${sceneName}"`);
  const open = text.indexOf("<Events>", start);
  const close = text.indexOf("</Events>", open);
  // The scene's own list is the first one after it; its end is the closing tag at its indentation.
  const indentation = text.slice(text.lastIndexOf("\n", open) + 1, open);
  const end = text.indexOf(`\n${indentation}</Events>`, open);
  if (open < 0 || close < 0 || end < 0) throw new Error("no events in scene " + sceneName);
  writeFileSync(file, text.slice(0, open) + "<Events />" + text.slice(end + indentation.length + 10), "latin1");
}
