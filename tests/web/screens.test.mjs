// Plays the page as a phone and a tablet play it, in headless chromium: fitted to the screen and
// to a turned one, played with taps, long presses and a finger's drags; then installed for play
// without the network, and replaced by a new build.
//
//   node screens.test.mjs SITE_DIR SOURCE_DIR SOLVER
//
// SITE_DIR is the built page (build/web/site), SOURCE_DIR the checkout (its pictures and the
// service worker's template), SOLVER the built pavimo-solve15. With PAVIMO_WEB_SHOTS naming a
// folder, the phone's and the tablet's screens are kept there as screenshot-web-phone.png and
// screenshot-web-tablet.png.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { holdRequest, serve, siteAndBrowser } from "./browser.mjs";
import { cellCentre, kHeight, kWidth, mainWindow, readBoard, solve, waitForMainWindow } from "./play.mjs";

const [site, source, solver] = process.argv.slice(2).map((file) => path.resolve(file));
const shots = process.env.PAVIMO_WEB_SHOTS;

const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kProfiles = [
  // The width decides: 390 of the window's 420 pixels, each 2.79 device pixels.
  { name: "phone", viewport: kPhone, scale: 390 / kWidth },
  // Room to spare: one to one, each pixel a sharp square of four.
  { name: "tablet", viewport: { width: 1180, height: 820, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true }, scale: 1 },
];

const session = siteAndBrowser(site);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function openPage(url, viewport, beforeLoad = async () => {}) {
  const context = await session.chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  await beforeLoad(page);
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(url);
  await waitForMainWindow(page);
  return { context, page, errors };
}

// The main window's box in the page and its pixels per game pixel.
async function fitted(page) {
  const { box } = await mainWindow(page);
  return { box, scale: box.width / kWidth };
}

function assertOnScreen(box, viewport, what) {
  const inside = box.x >= -0.01 && box.y >= -0.01 && box.x + box.width <= viewport.width + 0.01 && box.y + box.height <= viewport.height + 0.01;
  assert.ok(inside, `${what}: the window at ${box.x},${box.y} ${box.width}x${box.height} leaves the ${viewport.width}x${viewport.height} screen`);
}

// A finger on a point of the main window, in game pixels.
function finger(page, box) {
  const at = (x, y) => [box.x + (x * box.width) / kWidth, box.y + (y * box.height) / kHeight];
  return {
    tap: (x, y) => page.touchscreen.tap(...at(x, y)),
    longPress: async (x, y) => {
      await page.touchscreen.touchStart(...at(x, y));
      await sleep(700);
      await page.touchscreen.touchEnd();
    },
    drag: async (x, y, dx, dy) => {
      const [fromX, fromY] = at(x, y);
      await page.touchscreen.touchStart(fromX, fromY);
      for (let step = 1; step <= 8; ++step) {
        await page.touchscreen.touchMove(fromX + (dx * step) / 8, fromY + (dy * step) / 8);
      }
      await page.touchscreen.touchEnd();
    },
  };
}

async function tapElement(page, selector) {
  const box = await (await page.waitForSelector(selector)).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// The board as the canvas shows it, and a cell beside its hole (0-based, row by row).
async function boardNow(page, pictureNo) {
  const board = readBoard(source, (await mainWindow(page)).pixels, pictureNo);
  const hole = board.indexOf(16);
  return { board, beside: hole % 4 > 0 ? hole - 1 : hole + 1 };
}

const storedGate = (page) => page.evaluate(() => localStorage.getItem("pavimo/HKEY_CURRENT_USER.reg"));

const reportShown = (page) => page.$eval(".pavimo-report-text", (text) => text.textContent).catch(() => null);

for (const profile of kProfiles) {
  test(`${profile.name}: the whole window fitted; the menu and About by a long press, a board solved with taps, the strip dragged by a finger`, async (t) => {
    const { context, page, errors } = await openPage(session.server.url + "index.html", profile.viewport);
    const { box, scale } = await fitted(page);
    t.diagnostic(`${profile.name} ${profile.viewport.width}x${profile.viewport.height} at ${profile.viewport.deviceScaleFactor}: scale ${scale.toFixed(4)}, window at ${box.x.toFixed(1)},${box.y.toFixed(1)}, ${box.width.toFixed(1)}x${box.height.toFixed(1)}`);
    assert.ok(Math.abs(scale - profile.scale) < 1e-6, `scale ${scale}, expected ${profile.scale}`);
    assertOnScreen(box, profile.viewport, profile.name);
    if (shots) await page.screenshot({ path: path.join(shots, `screenshot-web-${profile.name}.png`) });
    const hand = finger(page, box);

    // A long press on a tile opens the menu and moves nothing; its item opens the About window,
    // whose close button a tap takes.
    const dealt = await boardNow(page, 1);
    await hand.longPress(...cellCentre(dealt.beside));
    assert.deepEqual(await page.$$eval(".pavimo-menu-item", (items) => items.map((item) => item.textContent)), ["О программе..."]);
    assert.deepEqual((await boardNow(page, 1)).board, dealt.board);
    await tapElement(page, ".pavimo-menu-item");
    await page.waitForSelector(".pavimo-framed:not([hidden]) canvas");
    await tapElement(page, ".pavimo-framed .pavimo-close");
    assert.ok(await page.$eval(".pavimo-framed", (element) => element.hidden));

    const moves = await solve(page, source, solver, 1, hand.tap);
    assert.ok(moves > 0);
    assert.match(await storedGate(page), /"gate"=dword:00000001/);

    // The strip follows the finger, by the finger's distance.
    await hand.drag(150, 12, 30, 40);
    const moved = (await fitted(page)).box;
    assert.ok(Math.abs(moved.x - box.x - 30) <= 1 && Math.abs(moved.y - box.y - 40) <= 1, `dragged by 30,40 from ${box.x},${box.y} to ${moved.x},${moved.y}`);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test("phone: turned to landscape and back, the window is fitted again and stays whole on screen", async (t) => {
  const { context, page } = await openPage(session.server.url + "index.html", kPhone);
  // The height decides when turned, the width when upright.
  const turns = [
    { viewport: { ...kPhone, width: 844, height: 390, isLandscape: true }, expected: 390 / kHeight },
    { viewport: kPhone, expected: 390 / kWidth },
  ];
  for (const { viewport, expected } of turns) {
    await page.setViewport(viewport);
    // The layer fits again once the viewport has kept its size a moment.
    await sleep(600);
    const { box, scale } = await fitted(page);
    t.diagnostic(`${viewport.width}x${viewport.height}: scale ${scale.toFixed(4)}, window at ${box.x.toFixed(1)},${box.y.toFixed(1)}`);
    assert.ok(Math.abs(scale - expected) < 1e-6, `scale ${scale}, expected ${expected}`);
    assertOnScreen(box, viewport, `${viewport.width}x${viewport.height}`);
  }
  await context.close();
});

// A finger takes another way into the game than the mouse: its tap on the full picture must wait
// for a late picture as a click does.
test("phone: a tap on the full picture before the next picture has arrived waits for it, then deals it", async () => {
  let held;
  const { context, page, errors } = await openPage(session.server.url + "index.html", kPhone, async (page) => {
    held = await holdRequest(page, "/Graph/2.grl.gz");
  });
  const hand = finger(page, (await fitted(page)).box);
  await solve(page, source, solver, 1, hand.tap);
  await page.waitForFunction(() => PavimoPictures.pending() === 1);
  assert.ok(held.request, "the next picture was not asked for");
  const solved = (await mainWindow(page)).pixels;
  await hand.tap(200, 200);
  // Meanwhile the full picture stays, and nothing is reported.
  assert.ok((await mainWindow(page)).pixels.equals(solved), "the full picture changed");
  assert.equal(await reportShown(page), null);
  await held.request.continue();
  await page.waitForFunction(() => PavimoPictures.pending() === 0);
  await boardNow(page, 2);
  assert.equal(await reportShown(page), null);
  assert.deepEqual(errors, []);
  await context.close();
});

test("played once, the page plays again without the network, its progress kept", async (t) => {
  const { context, page, errors } = await openPage(session.server.url + "index.html", kPhone);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
  const { box } = await fitted(page);
  await solve(page, source, solver, 1, finger(page, box).tap);
  await page.setOfflineMode(true);
  await page.reload();
  await waitForMainWindow(page);
  // The next picture, as the saved progress says, and it plays.
  const next = await boardNow(page, 2);
  await finger(page, (await fitted(page)).box).tap(...cellCentre(next.beside));
  assert.equal((await boardNow(page, 2)).board[next.beside], 16);
  // The pictures that come after the first board come from the cache too, every one of them.
  await page.waitForFunction(() => PavimoPictures.pending() === 0);
  const names = await page.evaluate(() => FS.readdir("/Graph").filter((name) => name.endsWith(".grl")));
  assert.deepEqual(names.sort(), Array.from({ length: 10 }, (_, i) => `${i + 1}.grl`).sort());
  t.diagnostic("offline reload: picture 2 dealt from the saved progress, a tap moved a tile, all 10 pictures there");
  assert.deepEqual(errors, []);
  await context.close();
});

test("a new build served under another path replaces the cached one whole", async () => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), "pavimo-site-"));
  const folder = path.join(root, "games", "pavimo");
  fs.cpSync(site, folder, { recursive: true });
  // The earlier build went up a while ago. http.server's dates have whole seconds, so a build
  // written within the second of its fetch would be answered "not modified".
  const earlier = new Date(Date.now() - 60000);
  for (const name of fs.readdirSync(folder, { recursive: true })) fs.utimesSync(path.join(folder, name), earlier, earlier);
  const host = await serve(root);
  try {
    const { context, page } = await openPage(host.url + "games/pavimo/", kPhone);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
    const [first] = await page.evaluate(() => caches.keys());

    // The next build: a page that says so, and its service worker written again.
    const index = path.join(folder, "index.html");
    fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("<title>", '<meta name="pavimo-build" content="next">\n<title>'));
    execFileSync("cmake", [`-DSITE=${folder}`, `-DTEMPLATE=${source}/dist/web/sw.js.in`, "-P", `${source}/dist/web/ServiceWorker.cmake`]);
    // The game still runs from the old build while the browser fetches the new one.
    await page.reload();
    await waitForMainWindow(page);
    let keys = [];
    for (let waited = 0; waited < 150 && !(keys.length === 1 && keys[0] !== first); ++waited) {
      await sleep(100);
      keys = await page.evaluate(() => caches.keys());
    }
    assert.equal(keys.length, 1, `caches ${keys}`);
    assert.notEqual(keys[0], first);

    await page.setOfflineMode(true);
    await page.reload();
    await waitForMainWindow(page);
    assert.notEqual(await page.$('meta[name="pavimo-build"]'), null, "the new build's page is not the one shown");
    await context.close();
  } finally {
    host.stop();
    fs.rmSync(root, { recursive: true, force: true });
  }
});
