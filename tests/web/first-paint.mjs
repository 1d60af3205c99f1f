// Times the page from navigation to its first painted board, against a floor page that only
// fetches one 400 x 400 bitmap and draws it into a canvas, and against a second floor where the
// least WebAssembly program draws that bitmap (what running any program costs a page), and counts
// the bytes each fetched before that frame (the bodies of the page and of every file that had
// arrived by then). Each load is a fresh profile's, so nothing comes from the browser's cache; the
// pages take turns.
//
//   node first-paint.mjs SITE_DIR [RUNS] [NETWORK]
//
// NETWORK names one of chromium's network profiles ("Slow 3G", "Fast 3G", "Slow 4G"); without it
// the pages come from the local server at its own speed.
// Prints each page's median in milliseconds and the medians of the rounds' ratios (a time over the
// floor's in the same round, so that load drifting between rounds cancels out), then all
// of it on one line of key=value figures that begins with "page" (for startup-bench.sh).
import { PredefinedNetworkConditions } from "puppeteer-core";
import { launch, serve } from "./browser.mjs";

const [site, runs = "15", network] = process.argv.slice(2);
if (network && !PredefinedNetworkConditions[network]) {
  console.error(`first-paint: no network profile "${network}"`);
  process.exit(2);
}
const server = await serve(site);
const chromium = await launch();

async function firstPaint(name) {
  try {
    return await loadOnce(name);
  } catch (error) {
    // A load that a machine busy with other work let time out is tried once more.
    console.error(`first-paint: ${name} once more after: ${error.message}`);
    return loadOnce(name);
  }
}

async function loadOnce(name) {
  const context = await chromium.browser.createBrowserContext();
  try {
    return await measure(await context.newPage(), name);
  } finally {
    await context.close();
  }
}

async function measure(page, name) {
  await page.setViewport({ width: 1024, height: 768 });
  if (network) await page.emulateNetworkConditions(PredefinedNetworkConditions[network]);
  await page.goto(server.url + name, { timeout: 120000 });
  const time = await page.waitForFunction(
    () => performance.getEntriesByName("pavimo-first-paint")[0]?.startTime,
    { timeout: network ? 120000 : 20000 },
  );
  const ms = await time.jsonValue();
  const bytes = await page.evaluate((paint) => {
    const entries = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
    return entries.filter((entry) => entry.responseEnd <= paint).reduce((sum, entry) => sum + entry.encodedBodySize, 0);
  }, ms);
  return { ms, bytes };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const pages = ["floor.html", "floor.html?wasm", "index.html"];
const times = Object.fromEntries(pages.map((name) => [name, []]));
const bytes = Object.fromEntries(pages.map((name) => [name, []]));
// One of each first, unmeasured: the server and the browser warm up.
for (const name of pages) await firstPaint(name);
for (let run = 0; run < Number(runs); ++run) {
  for (const name of pages) {
    const load = await firstPaint(name);
    times[name].push(load.ms);
    bytes[name].push(load.bytes);
  }
}
const floor = times["floor.html"];
const wasm = times["floor.html?wasm"];
const game = times["index.html"];
const overFloor = (values) => values.map((ms, run) => ms / floor[run]);
const ratios = overFloor(game);
const wasmRatios = overFloor(wasm);
const range = (values) => `${Math.min(...values).toFixed(0)}-${Math.max(...values).toFixed(0)}`;
console.log(`rounds: ${runs}${network ? `, network: ${network}` : ""}`);
console.log(`floor page: median ${median(floor).toFixed(1)} ms (${range(floor)})`);
console.log(`wasm floor: median ${median(wasm).toFixed(1)} ms (${range(wasm)})`);
console.log(`game:       median ${median(game).toFixed(1)} ms (${range(game)})`);
console.log(`game / floor, median of the rounds: ${median(ratios).toFixed(2)}`);
console.log(`wasm floor / floor, median of the rounds: ${median(wasmRatios).toFixed(2)}`);
console.log(`bytes before the first frame: game ${median(bytes["index.html"])}, floor ${median(bytes["floor.html"])}`);
console.log(
  `page rounds=${runs} game_ms=${median(game).toFixed(1)} floor_ms=${median(floor).toFixed(1)} ` +
    `ratio=${median(ratios).toFixed(2)} wasm_floor_ms=${median(wasm).toFixed(1)} ` +
    `wasm_ratio=${median(wasmRatios).toFixed(2)} game_bytes=${median(bytes["index.html"])} floor_bytes=${median(bytes["floor.html"])}`,
);
await chromium.close();
server.stop();
