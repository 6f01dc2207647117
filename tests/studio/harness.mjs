// What the studio's browser tests share: a studio server of the build tree on a temporary copy of
// a game (or an empty folder), and headless Chromium driven by playwright-core.
import { spawn, spawnSync } from "node:child_process";
import { cpSync, mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { createInterface } from "node:readline";

export const source = resolve(import.meta.dirname, "../..");
export const binaries = process.env.ORVANE_BIN_DIR ?? join(source, "build/bin");
const require = createRequire(join(source, "tools/studio/web/package.json"));
const { chromium } = require("playwright-core");

// Chromium from the setting, else from the PATH.
export function chromiumPath() {
  if (process.env.ORVANE_CHROMIUM) return process.env.ORVANE_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    const found = spawnSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).stdout.trim();
    if (found) return found;
  }
  throw new Error("no Chromium on the PATH: install Debian's chromium, or set ORVANE_CHROMIUM");
}

export function temporaryFolder(prefix = "orvane-studio-test-") {
  return mkdtempSync(join(tmpdir(), prefix));
}

// A copy of the example (or a folder that does not exist yet, for a new game).
export function gameFolder(example) {
  const root = temporaryFolder();
  const folder = join(root, example ?? "new-game");
  if (example) cpSync(join(source, "examples", example), folder, { recursive: true });
  return { root, folder };
}

// Starts orvane-studio on the folder; resolves once it printed its address.
export function startStudio(folder) {
  const child = spawn(join(binaries, "orvane-studio"), ["--no-browser", folder], { stdio: ["ignore", "pipe", "pipe"] });
  let errors = "";
  child.stderr.on("data", (chunk) => (errors += chunk));
  return new Promise((resolvePromise, reject) => {
    const lines = createInterface({ input: child.stdout });
    const timer = setTimeout(() => reject(new Error("orvane-studio printed no address: " + errors)), 15000);
    lines.once("line", (line) => {
      clearTimeout(timer);
      const match = /^Orvane Studio: (http:\/\/127\.0\.0\.1:(\d+)\/)#([0-9a-f]+)$/.exec(line);
      if (!match) return reject(new Error("unexpected first line: " + line));
      resolvePromise({ child, address: line.slice("Orvane Studio: ".length), base: match[1], port: Number(match[2]), token: match[3], errors: () => errors });
    });
    child.once("exit", (code) => reject(new Error(`orvane-studio ended with ${code}: ${errors}`)));
  });
}

export async function stopStudio(studio) {
  if (studio.child.exitCode !== null) return;
  const ended = new Promise((done) => studio.child.once("exit", done));
  studio.child.kill("SIGTERM");
  await ended;
}

export async function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
}

// A studio on the game, a browser page on it; `close` ends both and removes the copy.
// `prepare` changes the copy before the studio opens it.
export async function openStudio(example, { width = 1280, height = 800, prepare } = {}) {
  const { root, folder } = gameFolder(example);
  if (prepare) prepare(folder);
  const studio = await startStudio(folder);
  const browser = await launchBrowser();
  const context = await browser.newContext({ viewport: { width, height }, acceptDownloads: false });
  const page = await context.newPage();
  page.on("dialog", (dialog) => dialog.accept());
  await page.goto(studio.address);
  await page.waitForSelector(".toolbar");
  return {
    studio, browser, page, folder, root,
    api: (path, init = {}) => fetch(studio.base + path, { ...init, headers: { "X-Orvane-Token": studio.token, ...(init.headers ?? {}) } }),
    close: async () => {
      await browser.close();
      await stopStudio(studio);
      rmSync(root, { recursive: true, force: true });
    },
  };
}

// Runs a program of the build tree; its exit code and outputs.
export function run(program, args, options = {}) {
  const result = spawnSync(join(binaries, program), args, { encoding: "utf8", ...options });
  return { code: result.status, stdout: result.stdout, stderr: result.stderr };
}

// The guide's pictures, taken anew when ORVANE_STUDIO_SCREENSHOTS=1 (never by default: the tests
// do not write into the sources).
export const screenshots = join(source, "docs/studio");
export const takeScreenshots = process.env.ORVANE_STUDIO_SCREENSHOTS === "1";
