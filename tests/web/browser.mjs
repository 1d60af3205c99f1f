// What the page's tests and its start-up measurement share: the site served by Python's
// http.server on a free local port, and Debian's chromium, headless, in a profile of its own.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before } from "node:test";
import puppeteer from "puppeteer-core";

// Serves the folder; resolves to its address and a stop function.
export async function serve(folder) {
  const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1"], {
    cwd: folder,
    stdio: ["ignore", "pipe", "pipe"],
  });
  // A test that fails midway must not leave the server behind.
  process.on("exit", () => server.kill());
  // The server logs every request on stderr: read as it comes (its last lines kept to say why the
  // server ended), since a full pipe blocks the server's threads and the site stops answering.
  let logged = "";
  server.stderr.on("data", (chunk) => {
    logged = (logged + chunk).slice(-2000);
  });
  const port = await new Promise((resolve, reject) => {
    let said = "";
    server.stdout.on("data", (chunk) => {
      said += chunk;
      const found = said.match(/port (\d+)/);
      if (found) resolve(Number(found[1]));
    });
    server.on("exit", (code) => reject(new Error(`http.server ended (${code}): ${said}${logged}`)));
  });
  return { url: `http://127.0.0.1:${port}/`, stop: () => server.kill() };
}

// Without the network flags chromium keeps calling out of this closed machine.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "pavimo-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.PAVIMO_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: [
      "--headless=new",
      "--no-sandbox",
      "--disable-gpu",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      `--user-data-dir=${profile}`,
    ],
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// For a test file: the site served and chromium started before its tests, both ended after them.
// The result holds server and chromium once they are up.
export function siteAndBrowser(folder) {
  const shared = {};
  before(async () => {
    shared.server = await serve(folder);
    shared.chromium = await launch();
  });
  after(async () => {
    await shared.chromium?.close();
    shared.server?.stop();
  });
  return shared;
}

// Holds back the page's request for the file whose address ends so: the request waits in the
// returned object's request, once asked for, until the test lets it go.
export async function holdRequest(page, ending) {
  const held = {};
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    if (request.url().endsWith(ending)) {
      held.request = request;
    } else {
      request.continue();
    }
  });
  return held;
}
