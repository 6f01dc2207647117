// The scene view draws a scene's instances as orvane-run draws its first frame: the page's own
// comparison, beside the canvas, counts the pixels that differ. The examples' events move and
// write things in that frame, so they are compared without them; a scene made here adds what
// they lack: a rotating animation, an origin inside the sprite, z-orders and layers, one hidden.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { openStudio, screenshots, source, takeScreenshots } from "./harness.mjs";

const examples = { hello: ["Hello"], breakout: ["Breakout"], starfall: ["Titre", "Jeu"] };

async function compare(studio, scene) {
  const { page } = studio;
  await page.locator(".navigation .scenes").getByRole("button", { name: scene, exact: true }).click();
  await page.getByRole("button", { name: "First frame in the player" }).click();
  const verdict = page.locator(".first-frame-difference");
  await verdict.waitFor({ timeout: 60000 });
  const differing = Number(await verdict.getAttribute("data-differing"));
  console.log(`scene ${scene}: ${differing} pixels differ`);
  return differing;
}

function withoutEvents(folder) {
  const file = join(folder, "game.xml");
  writeFileSync(file, readFileSync(file, "latin1").replace(/<Events>[\s\S]*?<\/Events>\n(?=\s*<\/Scene>)/g, "<Events />\n"), "latin1");
}

for (const [example, scenes] of Object.entries(examples))
  test(`the scene view of ${example} is the player's first frame`, async () => {
    const studio = await openStudio(example, { prepare: withoutEvents });
    try {
      for (const scene of scenes) {
        assert.equal(await compare(studio, scene), 0, `${example}, scene ${scene}`);
        if (takeScreenshots && example === "starfall" && scene === "Jeu")
          await studio.page.screenshot({ path: join(screenshots, "first-frame.png") });
        await studio.page.getByRole("button", { name: "First frame in the player" }).click();
      }
    } finally {
      await studio.close();
    }
  });

test("turned sprites, origins, z-orders and layers are drawn as the player draws them", async () => {
  const studio = await openStudio("hello");
  const act = async (name, args) => {
    const answer = await studio.api("api/action", { method: "POST", body: JSON.stringify({ name, arguments: args }) });
    assert.equal(answer.status, 200, await answer.text());
  };
  try {
    const imported = await studio.api("api/import?name=basket.png&kind=image", {
      method: "POST",
      body: readFileSync(join(source, "examples/starfall/basket.png")),
    });
    assert.equal(imported.status, 200);
    await act("image.add", { name: "basket", file: "basket.png" });
    // A basket (64 by 16) that turns about its centre, with its origin inside it.
    await act("object.add", { scope: "scene", scene: 0, name: "Basket" });
    const basket = { scope: "scene", scene: 0, object: 1, animation: 0, direction: 0 };
    await act("animation.rotating", { ...basket, rotating: true });
    await act("sprite.add", { ...basket, image: "basket" });
    await act("point.place", { ...basket, sprite: 0, which: "origine", x: 10, y: 4 });
    await act("layer.add", { scene: 0, name: "Front" });
    await act("layer.add", { scene: 0, name: "Hidden" });
    await act("layer.visible", { scene: 0, layer: 2, visible: false });
    await act("instances.add", {
      scene: 0,
      positions: [
        // The basket over the ball by z-order, then a ball over a basket by layer.
        { object: "Basket", x: 100, y: 100, plan: 2 },
        { object: "Ball", x: 110, y: 90, plan: 1 },
        { object: "Ball", x: 120, y: 200, layer: "Front", plan: -5 },
        { object: "Basket", x: 110, y: 210, plan: 10 },
        // Turned.
        { object: "Basket", x: 300, y: 200, direction: 30 },
        { object: "Basket", x: 400, y: 200, direction: 135, layer: "Front" },
        // Not drawn at all.
        { object: "Ball", x: 300, y: 300, layer: "Hidden" },
        { object: "Ball", x: 400, y: 300, layer: "No such layer" },
      ],
    });
    await studio.page.reload();
    await studio.page.waitForSelector(".toolbar");
    // Inside a turned sprite both sample the image alike; along its outline the browser smooths
    // the edge and the graphics card does not. So only the outlines of the four turned baskets
    // (the unturned ones turn by 0 degrees) may differ: some 64 pixels each here, 100 allowed;
    // the z-orders drawn the other way round make 685 differ.
    const differing = await compare(studio, "Hello");
    assert.ok(differing <= 4 * 100, `${differing} pixels differ`);
  } finally {
    await studio.close();
  }
});
