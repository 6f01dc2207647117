// The event sheet of a large scene: 2,000 events (comments, events of one to three conditions and
// actions, sub-events) in Starfall's title scene. Measures, in headless Chromium, the time from a
// click on the scene's Events tab to the sheet's rows on screen, and the frames a second while
// the sheet scrolls from top to bottom, one step a frame. Rounds alternate a fresh studio and
// browser each; the figures are their median and range.
// Usage: node bench/studio/sheet-bench.mjs [rounds] [events]   (goals: open <= 1 s, scroll >= 30 frames/s)
import { readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { gameFolder, launchBrowser, startStudio, stopStudio } from "../../tests/studio/harness.mjs";

const rounds = Number(process.argv[2] ?? 5);
const count = Number(process.argv[3] ?? 2000);

const instruction = (element, type, parameters, inverted) =>
  `<${element}><Type value="${type}" loc="true"${element === "Condition" ? ` Contraire="${inverted}"` : ""} />` +
  parameters.map((value) => `<Parametre value="${value}" />`).join("") + `</${element}>`;

function event(i) {
  if (i % 10 === 0)
    return `<Event><Type value="Commentaire" /><Couleur r="255" v="230" b="109" /><Com1 value="Part ${i / 10}" /><Com2 value="" /></Event>`;
  const conditions = [instruction("Condition", "PosY", ["Etoile", String(i), "&gt;"], i % 3 === 0)];
  if (i % 2) conditions.push(instruction("Condition", "VarScene", [`v${i % 50}`, String(i), "="], false));
  const actions = [instruction("Action", "MettreY", ["Etoile", "-16", "="]), instruction("Action", "ModVarScene", [`v${i % 50}`, "1", "+"])];
  if (i % 3) actions.push(instruction("Action", "AddForceXY", ["Etoile", "0", `OBJ(Etoile[y]) / ${i}`, "0"]));
  const sub = i % 7 === 0 ? `<Events>${event(i + 1)}</Events>` : "";
  return `<Event><Type value="AND" /><Conditions>${conditions.join("")}</Conditions><Actions>${actions.join("")}</Actions>${sub}</Event>`;
}

const { root, folder } = gameFolder("starfall");
const file = join(folder, "game.xml");
const text = readFileSync(file, "latin1");
const start = text.indexOf("<Events>", text.indexOf('<Scene nom="Titre"'));
writeFileSync(file, text.slice(0, start + 8) + Array.from({ length: count }, (_, i) => event(i)).join("") + text.slice(start + 8), "latin1");

async function round() {
  const studio = await startStudio(folder);
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
    const loading = Date.now();
    await page.goto(studio.address);
    await page.getByRole("tab", { name: "Events" }).waitFor();
    const load = (Date.now() - loading) / 1000;
    const open = await page.evaluate(async () => {
      const started = performance.now();
      document.querySelector('[role="tab"]:nth-of-type(3)').click();
      while (!document.querySelector(".event-row")) await new Promise((done) => requestAnimationFrame(done));
      await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
      return (performance.now() - started) / 1000;
    });
    const rows = await page.locator(".event-row").count();
    // Frames that showed other rows than the frame before, a second.
    const fps = await page.evaluate(async () => {
      const body = document.querySelector(".sheet-body");
      let frames = 0;
      let shown = "";
      const started = performance.now();
      while (body.scrollTop + body.clientHeight < body.scrollHeight - 1 && performance.now() - started < 20000) {
        body.scrollTop += 480;
        await new Promise((done) => requestAnimationFrame(done));
        const first = document.querySelector(".event-row")?.dataset.path ?? "";
        if (first !== shown) frames++;
        shown = first;
      }
      return frames / ((performance.now() - started) / 1000);
    });
    const last = await page.locator(".event-row").last().getAttribute("data-path");
    return { load, open, fps, rows, last };
  } finally {
    await browser.close();
    await stopStudio(studio);
  }
}

const results = [];
for (let i = 0; i < rounds; i++) {
  const result = await round();
  results.push(result);
  console.log(`round ${i + 1}: page loaded in ${result.load.toFixed(3)} s, sheet of ${count} events on screen in ` +
    `${result.open.toFixed(3)} s (${result.rows} rows drawn), ` +
    `scrolled at ${result.fps.toFixed(1)} frames a second to event ${result.last}`);
}
rmSync(root, { recursive: true, force: true });
const summary = (values, digits) => {
  const sorted = [...values].sort((a, b) => a - b);
  return `${sorted[Math.floor(sorted.length / 2)].toFixed(digits)} (${sorted[0].toFixed(digits)} to ${sorted[sorted.length - 1].toFixed(digits)})`;
};
console.log(`page: ${summary(results.map((r) => r.load), 3)} s from the address to the scene`);
console.log(`open: ${summary(results.map((r) => r.open), 3)} s from the Events tab to the sheet, goal at most 1 s`);
console.log(`scroll: ${summary(results.map((r) => r.fps), 1)} frames a second, goal at least 30`);
