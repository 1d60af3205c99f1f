// Times the page from navigation to its first painted board, against a floor page that only
// fetches one 400 x 400 bitmap and draws it into a canvas. Each load is a fresh profile's, so
// nothing comes from the browser's cache; the two pages take turns.
//
//   node first-paint.mjs SITE_DIR [RUNS]
//
// Prints each page's median in milliseconds and the median of the rounds' ratios (the game's time
// over the floor's in the same round, so that load drifting between rounds cancels out).
import { launch, serve } from "./browser.mjs";

const [site, runs = "15"] = process.argv.slice(2);
const server = await serve(site);
const chromium = await launch();

async function firstPaint(name) {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  await page.goto(server.url + name);
  const time = await page.waitForFunction(
    () => performance.getEntriesByName("pavimo-first-paint")[0]?.startTime,
    { timeout: 20000 },
  );
  const ms = await time.jsonValue();
  await context.close();
  return ms;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const times = { "floor.html": [], "index.html": [] };
// One of each first, unmeasured: the server and the browser warm up.
await firstPaint("floor.html");
await firstPaint("index.html");
for (let run = 0; run < Number(runs); ++run) {
  for (const name of Object.keys(times)) {
    times[name].push(await firstPaint(name));
  }
}
const floor = times["floor.html"];
const game = times["index.html"];
const ratios = game.map((ms, run) => ms / floor[run]);
const range = (values) => `${Math.min(...values).toFixed(0)}-${Math.max(...values).toFixed(0)}`;
console.log(`rounds: ${runs}`);
console.log(`floor page: median ${median(floor).toFixed(1)} ms (${range(floor)})`);
console.log(`game:       median ${median(game).toFixed(1)} ms (${range(game)})`);
console.log(`game / floor, median of the rounds: ${median(ratios).toFixed(2)}`);
await chromium.close();
server.stop();
