// Plays the page in headless chromium through the mouse and the canvas only, as the desktop
// end-to-end game plays the program under X.
//
//   node game.test.mjs SITE_DIR SOURCE_DIR SOLVER
//
// SITE_DIR is the built page (build/web/site), SOURCE_DIR the checkout: its pictures, the window
// pictures the expected frames are made of and the About window's addresses. SOLVER is the built
// pavimo-solve15, which finds the clicks that solve a board.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { PredefinedNetworkConditions } from "puppeteer-core";
import { holdRequest, siteAndBrowser } from "./browser.mjs";
import { kBoard, kCell, kHeight, kWidth, mainWindow, readBoard as readSourceBoard, rgb, solve as solveWith, waitForMainWindow } from "./play.mjs";

const [site, source, solver] = process.argv.slice(2).map((file) => path.resolve(file));
const kStorageKey = "pavimo/HKEY_CURRENT_USER.reg";

// The main window as the desktop game shows it with a whole picture: the background, the picture
// over the board, the two buttons. Without a picture, the board is the background's.
function expectedFrame(pictureNo) {
  const picture = pictureNo ? [`bmp:${source}/Graph/${pictureNo}.grl`, "-geometry", `+${kBoard.left}+${kBoard.top}`, "-composite"] : [];
  return rgb(
    `bmp:${source}/assets/background.bmp`,
    ...picture,
    `bmp:${source}/assets/minimize.bmp`, "-geometry", "+371+0", "-composite",
    `bmp:${source}/assets/close.bmp`, "-geometry", "+388+0", "-composite",
  );
}

function differingPixels(actual, expected, inside = () => true) {
  let count = 0;
  for (let y = 0; y < kHeight; ++y) {
    for (let x = 0; x < kWidth; ++x) {
      const i = (y * kWidth + x) * 3;
      if (inside(x, y) && (actual[i] !== expected[i] || actual[i + 1] !== expected[i + 1] || actual[i + 2] !== expected[i + 2])) {
        ++count;
      }
    }
  }
  return count;
}

// The maker's addresses, from the one file the build makes the About window's from.
const address = (name) => {
  const found = fs.readFileSync(`${source}/ui/maker.env`, "utf8").match(new RegExp(`^${name}=(.*)$`, "m"));
  assert.ok(found, `no ${name} in ui/maker.env`);
  return found[1].trim();
};

const session = siteAndBrowser(site);

// A fresh profile's page (storage of its own); setUp runs in the page before its scripts, beforeLoad
// gets the page before it is loaded (to shape its network).
async function openGame(setUp, deviceScaleFactor = 1, beforeLoad = async () => {}) {
  const context = await session.chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1024, height: 768, deviceScaleFactor });
  await beforeLoad(page);
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.evaluateOnNewDocument(() => {
    window.pavimoOpened = [];
    window.open = (url) => {
      window.pavimoOpened.push(url);
      return null;
    };
  });
  if (setUp) await page.evaluateOnNewDocument(setUp);
  await page.goto(session.server.url + "index.html");
  const game = { page, context, errors, storage: () => page.evaluate((key) => localStorage.getItem(key), kStorageKey) };
  await waitForMainWindow(game.page, 90000);
  return game;
}

async function click(page, box, x, y, button = "left") {
  await page.mouse.click(box.x + x, box.y + y, { button });
}

const readBoard = (pixels, pictureNo) => readSourceBoard(source, pixels, pictureNo);

async function solve(page, pictureNo) {
  const { box } = await mainWindow(page);
  return solveWith(page, source, solver, pictureNo, (x, y) => click(page, box, x, y));
}

async function reportShown(page) {
  return page.evaluate(() => {
    const report = document.querySelector(".pavimo-report");
    return report && { caption: report.querySelector(".pavimo-title").textContent, text: report.querySelector(".pavimo-report-text").textContent };
  });
}

async function answerReport(page) {
  await page.click(".pavimo-report-ok");
}

test("the window: centred, 420 x 439 CSS pixels, its chrome pixel for pixel", async () => {
  const game = await openGame();
  const { box, pixels } = await mainWindow(game.page);
  assert.deepEqual([box.width, box.height, box.canvasWidth, box.canvasHeight], [kWidth, kHeight, kWidth, kHeight]);
  assert.deepEqual([box.x, box.y], [(1024 - kWidth) / 2, Math.floor((768 - kHeight) / 2)]);
  const outsideBoard = (x, y) => x < kBoard.left || x >= kBoard.left + 400 || y < kBoard.top || y >= kBoard.top + 400;
  assert.equal(differingPixels(pixels, expectedFrame(1), outsideBoard), 0);
  assert.deepEqual(game.errors, []);
  await game.context.close();
});

test("on a screen of twice the density each pixel is a sharp square of four", async () => {
  const game = await openGame(undefined, 2);
  const { box, pixels } = await mainWindow(game.page);
  assert.deepEqual([box.width, box.height], [kWidth, kHeight]);
  const shot = await game.page.screenshot({ clip: { x: box.x, y: box.y, width: kWidth, height: kHeight } });
  const screen = execFileSync("convert", ["png:-", "-alpha", "off", "-depth", "8", "rgb:-"], { input: shot, maxBuffer: 1 << 24 });
  assert.equal(screen.length, kWidth * kHeight * 4 * 3);
  let differing = 0;
  for (let y = 0; y < 2 * kHeight; ++y) {
    for (let x = 0; x < 2 * kWidth; ++x) {
      const i = (y * 2 * kWidth + x) * 3;
      const j = ((y >> 1) * kWidth + (x >> 1)) * 3;
      if (screen[i] !== pixels[j] || screen[i + 1] !== pixels[j + 1] || screen[i + 2] !== pixels[j + 2]) ++differing;
    }
  }
  assert.equal(differing, 0);
  await game.context.close();
});

// At 150 % every system shows the layer's one scaling: each of the screen's pixels shows the game
// pixel its centre falls in, as scaled.py (the Windows build's check at 144 dots per inch) scales a
// picture; and a click reaches the game pixel shown under it.
test("at a density of 1.5 the window is the game's picture scaled as at 144 dots per inch, and clicks land where they are shown", async () => {
  const game = await openGame(undefined, 1.5);
  const { page } = game;
  assert.ok((await solve(page, 1)) > 0);
  const { box } = await mainWindow(page);
  assert.deepEqual([box.canvasWidth, box.canvasHeight], [630, 658]);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "pavimo-scaled-"));
  fs.writeFileSync(`${folder}/game.ppm`, Buffer.concat([Buffer.from(`P6\n${kWidth} ${kHeight}\n255\n`), expectedFrame(1)]));
  execFileSync("python3", [`${source}/tests/e2e/scaled.py`, "144", `${folder}/game.ppm`, `${folder}/scaled.ppm`]);
  const expected = rgb(`ppm:${folder}/scaled.ppm`);
  fs.rmSync(folder, { recursive: true, force: true });
  const shot = await page.screenshot({ clip: { x: box.x, y: box.y, width: box.width, height: box.height } });
  const screen = execFileSync("convert", ["png:-", "-crop", "630x658+0+0", "+repage", "-alpha", "off", "-depth", "8", "rgb:-"], { input: shot, maxBuffer: 1 << 24 });
  assert.equal(screen.length, expected.length);
  let differing = 0;
  for (let i = 0; i < screen.length; i += 3) {
    if (screen[i] !== expected[i] || screen[i + 1] !== expected[i + 1] || screen[i + 2] !== expected[i + 2]) ++differing;
  }
  assert.equal(differing, 0);
  assert.deepEqual(game.errors, []);
  await game.context.close();
});

test("a whole board solved with clicks shows the whole picture, pixel for pixel, and is kept across a reload", async () => {
  const game = await openGame();
  assert.match(await game.storage(), /"gate"=dword:00000000/);
  const moves = await solve(game.page, 1);
  assert.ok(moves > 0);
  const solved = await mainWindow(game.page);
  assert.equal(differingPixels(solved.pixels, expectedFrame(1)), 0);
  assert.match(await game.storage(), /"gate"=dword:00000001/);
  // Progress is kept: the next run deals the next picture.
  await game.page.reload();
  await waitForMainWindow(game.page);
  readBoard((await mainWindow(game.page)).pixels, 2);
  assert.equal(await reportShown(game.page), null);
  assert.deepEqual(game.errors, []);
  await game.context.close();
});

// A game whose next picture's answer is held back: held.request once it was asked for.
async function openGameWithoutPicture2() {
  let held;
  const game = await openGame(undefined, 1, async (page) => {
    held = await holdRequest(page, "/Graph/2.grl.gz");
  });
  return { ...game, held };
}

test("a click on the full picture before the next picture has arrived waits for it, then deals it", async () => {
  const game = await openGameWithoutPicture2();
  const { page } = game;
  await solve(page, 1);
  const solved = await mainWindow(page);
  assert.equal(differingPixels(solved.pixels, expectedFrame(1)), 0);
  await page.waitForFunction(() => PavimoPictures.pending() === 1);
  assert.ok(game.held.request, "the next picture was not asked for");
  await click(page, solved.box, 200, 200);
  // Meanwhile the full picture stays, and nothing is reported.
  assert.equal(differingPixels((await mainWindow(page)).pixels, expectedFrame(1)), 0);
  assert.equal(await reportShown(page), null);
  await game.held.request.continue();
  await page.waitForFunction(() => PavimoPictures.pending() === 0);
  readBoard((await mainWindow(page)).pixels, 2);
  assert.equal(await reportShown(page), null);
  assert.match(await game.storage(), /"gate"=dword:00000001/);
  assert.deepEqual(game.errors, []);
  await game.context.close();
});

// Only the full picture waits: the About window's addresses, under the same hand pointer, open at
// once, while the click is still the player's own.
test("the About window's address opens at once while a picture is still on its way", async () => {
  const game = await openGameWithoutPicture2();
  const { page } = game;
  await page.waitForFunction(() => PavimoPictures.pending() === 1);
  await click(page, (await mainWindow(page)).box, 3, 200, "right");
  await page.click(".pavimo-menu-item");
  const aboutBox = await (await page.waitForSelector(".pavimo-framed:not([hidden]) canvas")).boundingBox();
  await page.mouse.click(aboutBox.x + 100, aboutBox.y + 18);
  assert.deepEqual(await page.evaluate(() => window.pavimoOpened), [address("PAVIMO_WEB_ADDRESS")]);
  assert.equal(await page.evaluate(() => PavimoPictures.pending()), 1);
  await game.held.request.continue();
  await game.context.close();
});

test("on a slow network the first board is drawn before the other pictures arrive", async () => {
  const game = await openGame(undefined, 1, (page) => page.emulateNetworkConditions(PredefinedNetworkConditions["Slow 3G"]));
  const { page } = game;
  const atFirstPaint = await page.evaluate(() => {
    const paint = performance.getEntriesByName("pavimo-first-paint")[0].startTime;
    const pictures = performance.getEntriesByType("resource").filter((entry) => /\/Graph\/\d+\.grl\.gz$/.test(entry.name));
    return { inBefore: pictures.filter((entry) => entry.responseEnd <= paint).map((entry) => entry.name.replace(/.*\//, "")), pending: PavimoPictures.pending() };
  });
  assert.deepEqual(atFirstPaint.inBefore, ["1.grl.gz"]);
  assert.ok(atFirstPaint.pending > 0);
  readBoard((await mainWindow(page)).pixels, 1);
  // The rest follow, every one of them.
  await page.waitForFunction(() => PavimoPictures.pending() === 0, { timeout: 90000 });
  const names = await page.evaluate(() => FS.readdir("/Graph").filter((name) => name.endsWith(".grl")).sort());
  assert.deepEqual(names, Array.from({ length: 10 }, (_, i) => `${i + 1}.grl`).sort());
  assert.deepEqual(game.errors, []);
  await game.context.close();
});

test("a missing picture: its report, then the board stays empty until a click deals the next picture", async () => {
  const game = await openGame(() => {
    window.Module = { onRuntimeInitialized: () => FS.unlink("/Graph/1.grl") };
  });
  assert.deepEqual(await reportShown(game.page), { caption: "pavimo", text: "File not found." });
  // Reported before the main window came, the report holds it back until its OK, as the system's
  // modal report does; meanwhile a click where the window will stand changes nothing.
  assert.ok(await game.page.$eval(".pavimo-window", (element) => element.hidden));
  await game.page.mouse.click(512, 384);
  await answerReport(game.page);
  await game.page.waitForSelector(".pavimo-window:not([hidden])");
  const empty = await mainWindow(game.page);
  assert.equal(differingPixels(empty.pixels, expectedFrame(null)), 0);
  await click(game.page, empty.box, 200, 200);
  readBoard((await mainWindow(game.page)).pixels, 2);
  await game.context.close();
});

// The storage refused as a private window or a full quota refuses it: the same report as a
// registry that cannot be written, and the game plays from the first picture.
for (const [name, refuse] of [
  ["refused altogether", () => {
    Object.defineProperty(window, "localStorage", { get() { throw new DOMException("The operation is insecure.", "SecurityError"); } });
  }],
  ["over its quota", () => {
    Storage.prototype.setItem = () => { throw new DOMException("The quota has been exceeded.", "QuotaExceededError"); };
  }],
]) {
  test(`storage ${name}: "Failed to set data for 'gate'", and play goes on`, async () => {
    const game = await openGame(refuse);
    assert.deepEqual(await reportShown(game.page), { caption: "pavimo", text: "Failed to set data for 'gate'" });
    await answerReport(game.page);
    await game.page.waitForSelector(".pavimo-window:not([hidden])");
    readBoard((await mainWindow(game.page)).pixels, 1);
    await game.context.close();
  });
}

// The stored texts the hive file on Linux reads, read alike: a text in storage is the file's
// text, its U+FEFF the file's byte-order mark. Each starts at the picture after the stored one;
// a key the game creates is added to the text, which keeps all else as it was.
const kPavimoKey = "[HKEY_CURRENT_USER\\Software\\Pavimo]\r\n";
for (const [name, text, pictureNo, written] of [
  ["a leading U+FEFF", `\uFEFFREGEDIT4\r\n\r\n${kPavimoKey}"gate"=dword:00000003\r\n`, 4],
  ["the 5.00 header", `Windows Registry Editor Version 5.00\r\n\r\n${kPavimoKey}"gate"=dword:00000003\r\n`, 4],
  ["a non-ASCII value name", `REGEDIT4\r\n\r\n${kPavimoKey}"Тема"="Осень"\r\n"gate"=dword:00000003\r\n`, 4],
  [
    "all three, another program's key alone",
    `\uFEFFWindows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Другая]\r\n"Тема"=dword:00000001\r\n`,
    1,
    `\r\n${kPavimoKey}"gate"=dword:00000000\r\n\r\n`,
  ],
]) {
  test(`a stored text with ${name} is read as the Linux store reads it`, async () => {
    const game = await openGame(`localStorage.setItem(${JSON.stringify(kStorageKey)}, ${JSON.stringify(text)})`);
    assert.equal(await reportShown(game.page), null);
    readBoard((await mainWindow(game.page)).pixels, pictureNo);
    assert.equal(await game.storage(), text + (written ?? ""));
    await game.context.close();
  });
}

// A text that no file's bytes could hold (half of a UTF-16 pair) is refused and never written
// over, as the Linux store refuses a file it cannot read back whole.
test("a stored text with a lone surrogate: \"Failed to set data for 'gate'\", the text kept", async () => {
  const text = `REGEDIT4\r\n\r\n; \uD800\r\n${kPavimoKey}"gate"=dword:00000003\r\n`;
  const game = await openGame(`localStorage.setItem(${JSON.stringify(kStorageKey)}, ${JSON.stringify(text)})`);
  assert.deepEqual(await reportShown(game.page), { caption: "pavimo", text: "Failed to set data for 'gate'" });
  assert.equal(await game.storage(), text);
  await game.context.close();
});

test("the menu and the About window: both addresses, the main window disabled meanwhile", async () => {
  const game = await openGame();
  const { page } = game;
  const { box } = await mainWindow(page);
  await click(page, box, 3, 200, "right");
  const items = await page.$$eval(".pavimo-menu-item", (elements) => elements.map((element) => element.textContent));
  assert.deepEqual(items, ["О программе..."]);
  await page.click(".pavimo-menu-item");
  const about = await page.waitForSelector(".pavimo-framed:not([hidden]) canvas");
  assert.equal(await page.$eval(".pavimo-framed .pavimo-title span", (element) => element.textContent), "О программе...");
  const aboutBox = await about.boundingBox();
  // The whole window, frame included, centred on the page.
  const frame = await page.$eval(".pavimo-framed", (element) => element.getBoundingClientRect().toJSON());
  assert.ok(Math.abs(frame.x + frame.width / 2 - 512) <= 1 && Math.abs(frame.y + frame.height / 2 - 384) <= 1, JSON.stringify(frame));
  // The main window takes nothing meanwhile: a tile click moves nothing, the menu stays shut.
  const before = await mainWindow(page);
  for (let cell = 0; cell < 16; ++cell) {
    await click(page, box, kBoard.left + (cell % 4) * kCell + 50, kBoard.top + Math.floor(cell / 4) * kCell + 90);
  }
  await click(page, box, 3, 200, "right");
  assert.equal(await page.$(".pavimo-menu"), null);
  assert.equal(differingPixels((await mainWindow(page)).pixels, before.pixels), 0);
  // The product name's hint is its address; then a click on it and on the credit line.
  await page.mouse.move(aboutBox.x + 100, aboutBox.y + 18);
  const hint = await page.waitForSelector(".pavimo-hint");
  assert.equal(await hint.evaluate((element) => element.textContent), address("PAVIMO_WEB_ADDRESS"));
  await page.mouse.click(aboutBox.x + 100, aboutBox.y + 18);
  await page.mouse.click(aboutBox.x + 175, aboutBox.y + 39);
  assert.deepEqual(await page.evaluate(() => window.pavimoOpened), [address("PAVIMO_WEB_ADDRESS"), `mailto:${address("PAVIMO_MAIL_ADDRESS")}`]);
  // Closed, it gives the main window back.
  await page.click(".pavimo-framed .pavimo-close");
  assert.ok(await page.$eval(".pavimo-framed", (element) => element.hidden));
  await click(page, box, 3, 200, "right");
  assert.notEqual(await page.$(".pavimo-menu"), null);
  assert.deepEqual(game.errors, []);
  await game.context.close();
});

test("the drag strip moves the window by the drag's distance; off the strip nothing moves", async () => {
  const game = await openGame();
  const { page } = game;
  const { box } = await mainWindow(page);
  await page.mouse.move(box.x + 150, box.y + 12);
  await page.mouse.down();
  await page.mouse.move(box.x + 190, box.y + 42, { steps: 4 });
  await page.mouse.up();
  const moved = (await mainWindow(page)).box;
  assert.deepEqual([moved.x - box.x, moved.y - box.y], [40, 30]);
  await page.mouse.move(moved.x + 200, moved.y + 300);
  await page.mouse.down();
  await page.mouse.move(moved.x + 240, moved.y + 330, { steps: 4 });
  await page.mouse.up();
  const still = (await mainWindow(page)).box;
  assert.deepEqual([still.x, still.y], [moved.x, moved.y]);
  // Dragged past the page's top, it stops there, its strip still in reach.
  await page.mouse.move(still.x + 150, still.y + 12);
  await page.mouse.down();
  await page.mouse.move(still.x + 150, 5, { steps: 2 });
  await page.mouse.move(still.x + 150, 0, { steps: 2 });
  await page.mouse.up();
  assert.equal((await mainWindow(page)).box.y, 0);
  await game.context.close();
});

test("minimize leaves a restore button; close ends the game, writing nothing, and offers a new one", async () => {
  const game = await openGame();
  const { page } = game;
  const { box } = await mainWindow(page);
  await click(page, box, 380, 12);
  assert.ok(await page.$eval(".pavimo-window", (element) => element.hidden));
  await page.click("#pavimo-restore");
  assert.ok(!(await page.$eval(".pavimo-window", (element) => element.hidden)));
  assert.ok(await page.$eval("#pavimo-restore", (element) => element.hidden));
  const stored = await game.storage();
  await click(page, box, 400, 12);
  await page.waitForSelector("#pavimo-ended:not([hidden])");
  assert.equal(await page.$eval(".pavimo-window", (element) => getComputedStyle(element).display), "none");
  assert.equal(await game.storage(), stored);
  await Promise.all([page.waitForNavigation(), page.click("#pavimo-ended button")]);
  await waitForMainWindow(game.page);
  assert.deepEqual(game.errors, []);
  await game.context.close();
});
