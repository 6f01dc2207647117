import { openStudio } from "./harness.mjs";
const studio = await openStudio("starfall", { width: 1400, height: 900 });
const { page } = studio;
page.on("console", (m) => console.log("console:", m.text()));
page.on("pageerror", (e) => console.log("pageerror:", e.message));
try {
  await page.getByRole("tab", { name: "Events" }).click();
  await page.locator(".event-row").first().waitFor();
  await page.locator(".instruction", { hasText: "Y of" }).first().click();
  await page.screenshot({ path: "/tmp/sheets/sheet.png" });
  await page.getByRole("button", { name: "Add condition" }).click();
  await page.getByLabel("Search the conditions").fill("position x");
  await page.screenshot({ path: "/tmp/sheets/picker.png" });
} finally {
  await studio.close();
}
