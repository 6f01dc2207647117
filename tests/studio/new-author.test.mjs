// A new author's first game, through the page alone: an image, an object with two animations, a
// scene with two layers and five instances placed by dragging, saved; then the checker is clean
// and orvane-run finds the instances where they were placed. Undo goes back to the first document
// and redo to the last.
import { test } from "node:test";
import assert from "node:assert/strict";
import { copyFileSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { openStudio, run, screenshots, source, takeScreenshots, temporaryFolder } from "./harness.mjs";

// Scene pixels from the canvas's: the view starts 40 pixels before the scene's corner, at 100%.
const viewOrigin = -40;
const placements = [
  { x: 96, y: 96, layer: "" },
  { x: 192, y: 96, layer: "" },
  { x: 288, y: 160, layer: "" },
  { x: 384, y: 224, layer: "Front" },
  { x: 480, y: 288, layer: "Front" },
];

async function documentOf(studio) {
  return (await (await studio.api("api/state")).json()).document;
}

async function fill(page, label, text) {
  const field = page.getByLabel(label, { exact: true });
  await field.fill(text);
  await field.press("Enter");
}

test("a new author makes a game through the page alone", async () => {
  const studio = await openStudio(null);
  const { page } = studio;
  try {
    const first = await documentOf(studio);

    // An image, from the file chooser.
    const files = temporaryFolder();
    const picture = join(files, "hero.png");
    copyFileSync(join(source, "examples/hello/ball.png"), picture);
    await page.getByRole("button", { name: "Media" }).click();
    await page.getByLabel("Choose files to add").setInputFiles(picture);
    await page.locator('tr[data-image="hero"]').waitFor();
    if (takeScreenshots) await page.screenshot({ path: join(screenshots, "media.png") });

    // An object with two animations, each showing the image.
    await page.getByRole("button", { name: "Objects", exact: true }).click();
    await fill(page, "New object's name", "Hero");
    await page.getByRole("button", { name: "Add object" }).click();
    await page.getByRole("tab", { name: "Animation 0" }).waitFor();
    await page.getByLabel("Image of a new sprite").selectOption("hero");
    await page.getByRole("button", { name: "Add sprite" }).click();
    await page.getByRole("button", { name: "Add animation" }).click();
    await page.getByRole("tab", { name: "Animation 1", selected: true }).waitFor();
    await page.getByLabel("Image of a new sprite").selectOption("hero");
    await page.getByRole("button", { name: "Add sprite" }).click();
    // The 32-pixel image is shown 8 times larger: a click at 16, 16 of the image.
    await page.locator(".sprite-canvas").click({ position: { x: 8 * 16 + 4, y: 8 * 16 + 4 } });
    await page.getByText("Origin 16, 16").waitFor();
    if (takeScreenshots) await page.screenshot({ path: join(screenshots, "objects.png") });

    // A second layer for the scene.
    await page.locator(".navigation .scenes").getByRole("button", { name: "Scene" }).click();
    await page.getByRole("tab", { name: "Layers, groups and colour" }).click();
    await fill(page, "New layer's name", "Front");
    await page.getByRole("button", { name: "Add layer" }).click();
    await page.getByLabel("Name of layer 1").waitFor();

    // Five instances dragged from the object list.
    await page.getByRole("tab", { name: "Scene view" }).click();
    for (const { x, y, layer } of placements) {
      await page.getByLabel("Layer for new instances").selectOption(layer);
      const before = (await documentOf(studio)).scenes[0].instances.length;
      await page.dragAndDrop('.draggable-object[data-object="Hero"]', ".overlay-canvas", {
        targetPosition: { x: x - viewOrigin, y: y - viewOrigin },
      });
      await page.waitForFunction(
        async ([count]) => (await (await fetch("api/state", { headers: { "X-Orvane-Token": location.hash.slice(1) } })).json()).document.scenes[0].instances.length > count,
        [before],
      );
    }
    await page.waitForFunction(() => document.querySelector('input[aria-label="X"]')?.value === "480");
    if (takeScreenshots) await page.screenshot({ path: join(screenshots, "scene-view.png") });

    await page.locator(".overlay-canvas").click({ position: { x: 10, y: 10 } });
    await page.keyboard.press("Control+s");
    await page.locator(".toolbar .unsaved").waitFor({ state: "detached" });
    const last = await documentOf(studio);

    const checked = run("orvane-check", [studio.folder]);
    assert.equal(checked.code, 0, checked.stdout + checked.stderr);
    assert.equal(checked.stdout + checked.stderr, "", "the checker finds nothing");
    const dump = join(studio.root, "dump.json");
    const played = run("orvane-run", [studio.folder, "--frames", "1", "--dump", dump]);
    assert.equal(played.code, 0, played.stderr);
    const { instances } = JSON.parse(readFileSync(dump, "utf8"));
    assert.deepEqual(instances.Hero.positions, placements.map(({ x, y }) => [x, y]));
    const game = readFileSync(join(studio.folder, "game.xml"), "latin1");
    for (const { x, y, layer } of placements)
      assert.ok(game.includes(`<Objet nom="Hero" x="${x}" y="${y}" direction="0" animation="0" plan="0" layer="${layer}" />`));

    // Undo back to the start, then redo to the end.
    while (!(await page.getByRole("button", { name: "Undo" }).isDisabled())) await page.keyboard.press("Control+z");
    assert.deepEqual(await documentOf(studio), first);
    while (!(await page.getByRole("button", { name: "Redo" }).isDisabled())) await page.keyboard.press("Control+Shift+z");
    assert.deepEqual(await documentOf(studio), last);
  } finally {
    await studio.close();
  }
});
