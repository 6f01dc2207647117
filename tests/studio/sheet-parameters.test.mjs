// The instruction table through the page: every condition and action of the catalogue, put in an
// event, reads as its sentence and offers a widget of its kind for each of its parameters. An
// expression is typed with completion and judged as it is typed; a finding shows at its action
// and leads there; "where is it used" finds an object's uses.
import { test } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { openStudio, screenshots, takeScreenshots } from "./harness.mjs";
import { edit, eventsOf, instructionLine, openSheet } from "./sheetHelpers.mjs";

async function post(studio, name, args) {
  const answer = await studio.api("api/action", { method: "POST", body: JSON.stringify({ name, arguments: args }) });
  assert.equal(answer.status, 200, await answer.text());
}

test("every instruction of the table shows a widget of its kind for each parameter", async () => {
  const studio = await openStudio("starfall", { width: 1400, height: 900 });
  const { page } = studio;
  try {
    const catalogue = await (await studio.api("api/catalogue")).json();
    const lists = { conditions: catalogue.instructions.filter((entry) => entry.condition), actions: catalogue.instructions.filter((entry) => !entry.condition) };
    await post(studio, "events.add", { scene: 0, parent: [], at: 0 });
    for (const [list, entries] of Object.entries(lists))
      for (const entry of entries) await post(studio, "instructions.add", { scene: 0, event: [0], list, at: -1, type: entry.name });
    await page.reload();
    await openSheet(page, "Titre");
    const kinds = new Set();
    for (const [list, entries] of Object.entries(lists))
      for (const [index, entry] of entries.entries()) {
        await instructionLine(page, [0], list, index).click();
        const editor = page.locator(".event-editor");
        await editor.locator("h3 code", { hasText: new RegExp(`^${entry.name}$`) }).waitFor();
        assert.deepEqual(await editor.locator(".parameter").evaluateAll((found) => found.map((widget) => widget.dataset.kind)),
          entry.parameters.map((parameter) => parameter.kind), entry.name);
        assert.equal(await editor.locator(".no-widget").count(), 0, entry.name);
        assert.equal(await instructionLine(page, [0], list, index).locator(".unknown-instruction").count(), 0, entry.name);
        for (const parameter of entry.parameters) kinds.add(parameter.kind);
      }
    assert.ok(kinds.size >= 18, [...kinds].join(", "));
  } finally {
    await studio.close();
  }
});

test("an expression is completed and judged as it is typed, and a finding shows at its place", async () => {
  const studio = await openStudio("starfall", { width: 1400, height: 900 });
  const { page } = studio;
  try {
    await openSheet(page, "Titre");
    // Event 5 puts a star that fell out of sight back at the top: "change the Y of Etoile: = -16".
    await instructionLine(page, [4], "actions", 0).click();
    const field = page.locator(".event-editor").getByLabel("Y", { exact: true });
    await field.fill("");
    await field.pressSequentially("OBJ(");
    const completions = page.getByRole("listbox", { name: "Completions of Y" });
    await completions.getByRole("option", { name: /^Etoile/ }).click();
    assert.equal(await field.inputValue(), "OBJ(Etoile[");
    await field.pressSequentially("y");
    await completions.getByRole("option", { name: /^y / }).click();
    assert.equal(await field.inputValue(), "OBJ(Etoile[y]");
    await field.pressSequentially(") + ");
    const verdict = page.getByRole("status", { name: "Verdict on Y" });
    await verdict.locator("em.error").waitFor();
    assert.match(await verdict.textContent(), /does not parse at character 18/);
    assert.equal(await verdict.locator("mark").count(), 1);
    if (takeScreenshots) await page.screenshot({ path: join(screenshots, "expression.png") });
    await field.pressSequentially("3");
    await verdict.locator(".fine").waitFor();
    await edit(page, () => field.press("Enter"));
    assert.equal((await eventsOf(studio, 0))[4].actions[0].parameters[1], "OBJ(Etoile[y]) + 3");

    // A finding of the checker on the parameter: marked at the action, and the footer leads to it.
    await field.fill("OBJ(Nobody[y])");
    await field.press("Escape");
    await edit(page, () => field.press("Enter"));
    await instructionLine(page, [4], "actions", 0).and(page.locator(".has-error")).waitFor();
    await page.locator(".event-row").first().locator(".event-number").click();
    await page.locator(".findings li.error button", { hasText: "Nobody" }).click();
    await page.locator(".event-editor h3 code", { hasText: "MettreY" }).waitFor();
    await page.getByRole("status", { name: "Verdict on Y" }).filter({ hasText: "is no object or group" }).waitFor();

    // Where the object is used, from the objects panel.
    await page.getByRole("button", { name: "Objects", exact: true }).click();
    await page.locator(".object-names").getByRole("button", { name: "Bouton" }).click();
    await page.getByRole("button", { name: "Where is Bouton used" }).click();
    const found = page.getByRole("region", { name: "Found" });
    await found.waitFor();
    assert.match(await found.locator("strong").textContent(), /^5 found$/);
    await found.getByRole("button").first().click();
    await page.locator(".event-editor h3 code", { hasText: "SourisSurObjet" }).waitFor();
  } finally {
    await studio.close();
  }
});
