// Editing as an author does: a character Latin-1 cannot hold is refused at its field, a finding
// leads to the instance it names, a change on disk is offered as a reload, the unsaved mark comes
// and goes, and quitting with unsaved work warns.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { gameFolder, openStudio, screenshots, startStudio, stopStudio, takeScreenshots } from "./harness.mjs";

test("a character beyond Latin-1 is refused at its field, and the game keeps its name", async () => {
  const studio = await openStudio("hello");
  const { page } = studio;
  try {
    await page.getByRole("button", { name: "Game", exact: true }).click();
    const name = page.getByLabel("Name", { exact: true });
    await name.fill("Hello €uro");
    await name.press("Enter");
    const refusal = page.locator(".field.refused").getByRole("alert");
    await refusal.waitFor();
    assert.match(await refusal.textContent(), /"€" cannot be written: the game description holds only Latin-1/);
    assert.equal(await page.locator(".toolbar .unsaved").count(), 0, "nothing changed");
    await name.fill("Héllo");
    await name.press("Enter");
    await page.locator(".toolbar .unsaved").waitFor();
    assert.equal(await page.locator(".field.refused").count(), 0);
    if (takeScreenshots) await page.screenshot({ path: join(screenshots, "game.png") });
    await page.keyboard.press("Control+s");
    await page.locator(".toolbar .unsaved").waitFor({ state: "detached" });
    assert.ok(readFileSync(join(studio.folder, "game.xml"), "latin1").includes('<Nom value="Héllo" />'));
  } finally {
    await studio.close();
  }
});

test("a finding leads to the instance it names", async () => {
  const studio = await openStudio("starfall");
  const { page } = studio;
  try {
    const answer = await studio.api("api/action", {
      method: "POST",
      body: JSON.stringify({ name: "instances.add", arguments: { scene: 1, positions: [{ object: "Nobody", x: 50, y: 60 }] } }),
    });
    assert.equal(answer.status, 200);
    await page.reload();
    const finding = page.locator(".findings li.error button");
    await finding.waitFor();
    assert.match(await finding.textContent(), /Nobody/);
    await finding.click();
    await page.getByRole("heading", { name: "Instance of Nobody" }).waitFor();
    assert.equal(await page.getByLabel("X", { exact: true }).inputValue(), "50");
    if (takeScreenshots) await page.screenshot({ path: join(screenshots, "findings.png") });
  } finally {
    await studio.close();
  }
});

test("a change on disk is offered as a reload, and the author's version stays one undo away", async () => {
  const studio = await openStudio("hello");
  const { page } = studio;
  try {
    await page.getByRole("button", { name: "Game", exact: true }).click();
    const author = page.getByLabel("Author", { exact: true });
    await author.fill("Mine");
    await author.press("Enter");
    await page.locator(".toolbar .unsaved").waitFor();
    const file = join(studio.folder, "game.xml");
    const elsewhere = readFileSync(file, "latin1").replace('<Auteur value="Orvane" />', '<Auteur value="Theirs" />');
    writeFileSync(file, elsewhere, "latin1");
    await page.getByRole("alert").filter({ hasText: "changed on disk" }).waitFor();
    // Saving now would overwrite it: the page asks, and this test's dialogs say no.
    page.removeAllListeners("dialog");
    page.once("dialog", (dialog) => dialog.dismiss());
    await page.getByRole("button", { name: "Save" }).click();
    await page.getByRole("status").filter({ hasText: "Not saved" }).waitFor();
    assert.equal(readFileSync(file, "latin1"), elsewhere);
    await page.getByRole("button", { name: "Reload it" }).click();
    await page.waitForFunction(() => document.querySelector('input[aria-label="Author"]')?.value === "Theirs");
    assert.equal(await page.locator(".toolbar .unsaved").count(), 0);
    await page.keyboard.press("Control+z");
    await page.waitForFunction(() => document.querySelector('input[aria-label="Author"]')?.value === "Mine");
  } finally {
    await studio.close();
  }
});

test("Ctrl+C with unsaved work warns first, and a second one quits", async () => {
  const { root, folder } = gameFolder("hello");
  const studio = await startStudio(folder);
  try {
    const changed = await fetch(studio.base + "api/action", {
      method: "POST",
      headers: { "X-Orvane-Token": studio.token },
      body: JSON.stringify({ name: "game.set", arguments: { field: "author", value: "Unsaved" } }),
    });
    assert.equal(changed.status, 200);
    const ended = new Promise((done) => studio.child.once("exit", (code) => done(code)));
    studio.child.kill("SIGINT");
    const deadline = Date.now() + 5000;
    while (!studio.errors().includes("unsaved changes") && Date.now() < deadline) await new Promise((done) => setTimeout(done, 20));
    assert.match(studio.errors(), /the game has unsaved changes/);
    assert.equal(studio.child.exitCode, null, "still running after the first Ctrl+C");
    studio.child.kill("SIGINT");
    assert.equal(await ended, 0);
    assert.ok(!readFileSync(join(folder, "game.xml"), "latin1").includes("Unsaved"));
  } finally {
    await stopStudio(studio);
    rmSync(root, { recursive: true, force: true });
  }
});
