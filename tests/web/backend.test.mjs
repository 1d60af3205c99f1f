// Runs a GoogleTest program of the page's backend (backend_test, the table every toolkit passes)
// in headless chromium, once at each density given, and prints its output as it comes: a run
// passes when the program ends with 0, and fails on a failing test, an error of the page or a
// program that never ends.
//
//   node backend.test.mjs BUILD_DIR [DENSITY...]
//
// BUILD_DIR holds backend_test.html, .js and .wasm (build/web/tests/platform/widgets).
import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";
import { siteAndBrowser } from "./browser.mjs";

const [folder, ...densities] = process.argv.slice(2);
const kProgram = "backend_test";
const kTimeoutMs = 120000;
const session = siteAndBrowser(path.resolve(folder));

for (const density of densities.length ? densities.map(Number) : [1]) {
  test(`${kProgram} at a density of ${density}`, async () => {
    const context = await session.chromium.browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: density });
      let end;
      const ended = new Promise((resolve, reject) => {
        end = resolve;
        page.on("pageerror", reject);
        setTimeout(() => reject(new Error(`${kProgram} did not end in ${kTimeoutMs} ms`)), kTimeoutMs).unref();
      });
      // The program's output, not the page's other messages (its absent pictures and worker).
      await page.exposeFunction("pavimoTestOutput", (line) => process.stdout.write(`${line}\n`));
      await page.exposeFunction("pavimoTestEnded", (code) => end(code));
      await page.evaluateOnNewDocument(() => {
        window.Module = {
          print: (line) => window.pavimoTestOutput(line),
          printErr: (line) => window.pavimoTestOutput(line),
          onExit: (code) => window.pavimoTestEnded(code),
          onAbort: (what) => window.pavimoTestEnded(`aborted: ${what}`),
        };
      });
      await page.goto(`${session.server.url}${kProgram}.html`);
      assert.equal(await ended, 0, `${kProgram} at a density of ${density}`);
    } finally {
      await context.close();
    }
  });
}
