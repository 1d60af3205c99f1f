// What the page's tests share: the main window's geometry, its canvas read back, the board read
// from it and solved by pavimo-solve15 with whatever presses the test makes (clicks, taps).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";

export const kWidth = 420;
export const kHeight = 439;
export const kBoard = { left: 9, top: 29 };
export const kCell = 100;
// The centre of a cell of the board, counted from 0, in the window's pixels.
export const cellCentre = (cell) => [kBoard.left + (cell % 4) * kCell + 50, kBoard.top + Math.floor(cell / 4) * kCell + 50];

// Raw RGB of a picture as ImageMagick decodes it, whatever its own reader makes of it.
export function rgb(...convertArguments) {
  return execFileSync("convert", [...convertArguments, "-alpha", "off", "-depth", "8", "rgb:-"], {
    maxBuffer: 1 << 24,
  });
}

// The first board painted, and the main window up or held back by a report.
export async function waitForMainWindow(page, timeout = 20000) {
  await page.waitForFunction(() => performance.getEntriesByName("pavimo-first-paint").length > 0, { timeout });
  await page.waitForSelector(".pavimo-window:not(.pavimo-framed):not([hidden]) canvas, .pavimo-report");
}

// The main window's canvas: its box on the page and its pixels as RGB, in the game's pixels. The
// canvas holds the screen's pixels at the page's density: a game pixel x covers those from up(x)
// to up(x + 1) - 1, and any one of them will do here.
export async function mainWindow(page) {
  // One turn of the page's loop: whatever changed is painted.
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
  const { box, pixels } = await page.evaluate((width, height) => {
    const canvas = document.querySelector(".pavimo-window:not(.pavimo-framed) canvas");
    const rect = canvas.getBoundingClientRect();
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const dpi = Math.round(96 * devicePixelRatio);
    const up = (x) => Math.ceil((2 * x * dpi - 96) / 192);
    let text = "";
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const i = (up(y) * canvas.width + up(x)) * 4;
        text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
      }
    }
    return { box: { x: rect.x, y: rect.y, width: rect.width, height: rect.height, canvasWidth: canvas.width, canvasHeight: canvas.height }, pixels: btoa(text) };
  }, kWidth, kHeight);
  return { box, pixels: Buffer.from(pixels, "base64") };
}

// Which piece each cell shows, row by row, 16 for the hole: the picture's tile each cell's inside
// (its outline left out) comes closest to.
export function readBoard(source, pixels, pictureNo) {
  const picture = rgb(`bmp:${source}/Graph/${pictureNo}.grl`);
  const distance = (cell, piece) => {
    const cx = kBoard.left + (cell % 4) * kCell;
    const cy = kBoard.top + Math.floor(cell / 4) * kCell;
    const px = ((piece - 1) % 4) * kCell;
    const py = Math.floor((piece - 1) / 4) * kCell;
    let sum = 0;
    for (let y = 5; y < kCell - 5; y += 3) {
      for (let x = 5; x < kCell - 5; x += 3) {
        const a = ((cy + y) * kWidth + cx + x) * 3;
        const b = ((py + y) * 400 + px + x) * 3;
        sum += Math.abs(pixels[a] - picture[b]) + Math.abs(pixels[a + 1] - picture[b + 1]) + Math.abs(pixels[a + 2] - picture[b + 2]);
      }
    }
    return sum;
  };
  const best = [];
  for (let cell = 0; cell < 16; ++cell) {
    let piece = 1;
    for (let candidate = 2; candidate <= 15; ++candidate) {
      if (distance(cell, candidate) < distance(cell, piece)) piece = candidate;
    }
    best.push({ piece, distance: distance(cell, piece) });
  }
  // The hole shows the background, which no tile of the picture comes close to.
  const hole = best.reduce((worst, entry, cell) => (entry.distance > best[worst].distance ? cell : worst), 0);
  const board = best.map((entry, cell) => (cell === hole ? 16 : entry.piece));
  assert.deepEqual([...board].sort((a, b) => a - b), Array.from({ length: 16 }, (_, i) => i + 1), `board read as ${board}`);
  return board;
}

// Solves the board of picture pictureNo: press(x, y) at each cell the solver names, in the main
// window's own pixels. Returns the number of moves.
export async function solve(page, source, solver, pictureNo, press) {
  const { pixels } = await mainWindow(page);
  const board = readBoard(source, pixels, pictureNo);
  const clicks = execFileSync(solver, board.map(String), { encoding: "utf8" })
    .trim().split(/\s+/).filter(Boolean).map(Number);
  for (const cell of clicks) {
    await press(...cellCentre(cell - 1));
  }
  return clicks.length;
}
