// The floor under a sort: the least work that puts a table's rows in
// another order, done by hand on a page made with --interactive, in
// Debian's chromium, headless, by the page's own clock. The page's script
// first makes the table ready (the pointer over the header: rows as grids,
// in bodies laid out only in view); then the rows are reversed twice: moved
// into the bodies while these are out of the table (what the script does),
// and left in place with each cell's text swapped instead. Each is split
// into the script's part and the layout that follows it, and the frame after.
// Median of several runs.
//   node bench/sort_floor.mjs RUNS PAGE
import { pathToFileURL } from 'node:url';

import { openTab } from './headless_chromium.mjs';

const [runs, page] = process.argv.slice(2);
const { tab, close } = await openTab({ viewport: { width: 1280, height: 800 } });
const all = {};
for (let run = 0; run < Number(runs); ++run) {
  await tab.goto('about:blank');
  await tab.goto(pathToFileURL(page).href, { waitUntil: 'load', timeout: 600_000 });
  const took = await tab.evaluate(async () => {
    const frame = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
    const table = document.querySelector('table');
    table.tHead.dispatchEvent(new PointerEvent('pointerover', { bubbles: true }));
    document.body.offsetHeight;
    await frame();
    const ways = {
      'rows moved': () => {
        const bodies = Array.from(table.tBodies);
        const rows = Array.from(table.querySelectorAll('tbody > tr')).reverse();
        const next = bodies[bodies.length - 1].nextSibling;
        const all = document.createDocumentFragment();
        bodies.forEach((body, n) => {
          const size = Math.ceil(rows.length / bodies.length);
          rows.slice(n * size, (n + 1) * size).forEach((row) => body.appendChild(row));
          all.appendChild(body);
        });
        table.insertBefore(all, next);
      },
      'texts swapped': () => {
        const rows = table.querySelectorAll('tbody > tr');
        const texts = Array.from(rows, (row) => Array.from(row.cells, (cell) => cell.textContent)).reverse();
        rows.forEach((row, r) => {
          Array.prototype.forEach.call(row.cells, (cell, c) => { cell.textContent = texts[r][c]; });
        });
      },
    };
    const out = {};
    for (const [name, act] of Object.entries(ways)) {
      const start = performance.now();
      act();
      const moved = performance.now();
      document.body.offsetHeight;
      const laidOut = performance.now();
      await frame();
      out[`${name}: script`] = moved - start;
      out[`${name}: layout`] = laidOut - moved;
      out[`${name}: frame`] = performance.now() - laidOut;
    }
    return out;
  });
  for (const [name, ms] of Object.entries(took))
    (all[name] ??= []).push(ms);
}
for (const [name, list] of Object.entries(all)) {
  list.sort((a, b) => a - b);
  console.log(`  ${name}: ${(list[Math.floor(list.length / 2)] / 1000).toFixed(3)} s median`);
}
await close();
