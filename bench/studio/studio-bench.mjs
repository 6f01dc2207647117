// The studio on a large game: 5,000 instances of 300 objects, each with its own image. Measures,
// in headless Chromium, how long the page takes from its address to a complete scene view (every
// picture drawn), and how many times a second the scene view redraws while an instance is dragged.
// Rounds alternate a fresh studio and browser each; the figures are their median and range.
// Usage: node bench/studio/studio-bench.mjs [rounds]   (goals: open <= 2 s, drag >= 30 frames/s)
import { rmSync } from "node:fs";
import { join } from "node:path";
import { makeGame } from "./make-game.mjs";
import { launchBrowser, startStudio, stopStudio, temporaryFolder } from "../../tests/studio/harness.mjs";

const rounds = Number(process.argv[2] ?? 5);
const root = temporaryFolder("orvane-studio-bench-");
const folder = join(root, "large");
makeGame(folder, { images: 300, instances: 5000 });

async function round() {
  const studio = await startStudio(folder);
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
    const started = Date.now();
    await page.goto(studio.address);
    await page.waitForSelector('.canvas-holder[data-pending-pictures="0"]', { timeout: 30000 });
    // Two frames later the canvas holds the drawing made with the last picture.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const open = (Date.now() - started) / 1000;

    const fps = await page.evaluate(dragRate);
    // Zoomed out to a quarter, the whole scene in view: every instance is drawn.
    for (let i = 0; i < 6; i++) await page.getByRole("button", { name: "Zoom out" }).click();
    const fpsAll = await page.evaluate(dragRate);
    return { open, fps, fpsAll };
  } finally {
    await browser.close();
    await stopStudio(studio);
  }
}

// Picks an instance near the view's corner, then drags it for two seconds, one mouse move a frame:
// the frames the page showed a second.
async function dragRate() {
  const canvas = document.querySelector(".overlay-canvas");
  const rect = canvas.getBoundingClientRect();
  // The first instance under the view's middle, found by clicking until one is picked.
  const at = (x, y) => ({ clientX: rect.left + x, clientY: rect.top + y, bubbles: true, button: 0 });
  let picked = null;
  for (let y = 60; y < rect.height - 60 && !picked; y += 8)
    for (let x = 60; x < rect.width - 60 && !picked; x += 8) {
      canvas.dispatchEvent(new MouseEvent("mousedown", at(x, y)));
      canvas.dispatchEvent(new MouseEvent("mouseup", at(x, y)));
      await new Promise((done) => requestAnimationFrame(done));
      if (document.querySelector(".properties h3")?.textContent?.startsWith("Instance of")) picked = { x, y };
    }
  canvas.dispatchEvent(new MouseEvent("mousedown", at(picked.x, picked.y)));
  let frames = 0;
  const start = performance.now();
  while (performance.now() - start < 2000) {
    const step = frames % 200;
    canvas.dispatchEvent(new MouseEvent("mousemove", at(picked.x + step, picked.y + step / 2)));
    await new Promise((done) => requestAnimationFrame(done));
    frames++;
  }
  const seconds = (performance.now() - start) / 1000;
  canvas.dispatchEvent(new MouseEvent("mouseup", at(picked.x, picked.y)));
  return frames / seconds;
}

const results = [];
for (let i = 0; i < rounds; i++) {
  const result = await round();
  results.push(result);
  console.log(
    `round ${i + 1}: opened in ${result.open.toFixed(2)} s, drag redrawn ${result.fps.toFixed(1)} times a second ` +
      `(${result.fpsAll.toFixed(1)} with the whole scene in view)`,
  );
}
rmSync(root, { recursive: true, force: true });
const summary = (values, digits) => {
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  return `${median.toFixed(digits)} (${sorted[0].toFixed(digits)} to ${sorted[sorted.length - 1].toFixed(digits)})`;
};
console.log(`open: ${summary(results.map((r) => r.open), 2)} s, goal at most 2 s`);
console.log(`drag: ${summary(results.map((r) => r.fps), 1)} frames a second, goal at least 30`);
console.log(`drag, whole scene in view: ${summary(results.map((r) => r.fpsAll), 1)} frames a second`);
