// The time Debian's chromium, headless, takes to load each page given and
// lay it out, by the page's own clock: median and best of several loads in
// one browser, the pages taken in turns.
//   node bench/browser_load.mjs RUNS PAGE...
import { pathToFileURL } from 'node:url';

import { openTab } from './headless_chromium.mjs';

const [runs, ...pages] = process.argv.slice(2);

const { tab, close } = await openTab();
const times = new Map(pages.map((page) => [page, []]));
for (let run = 0; run < Number(runs); ++run) {
  for (const page of pages) {  // taken in turns, so that both see the same machine
    await tab.goto('about:blank');
    await tab.goto(pathToFileURL(page).href, { waitUntil: 'load', timeout: 600_000 });
    // The browser's own clock: from the start of the navigation until the
    // layout is done and a frame is painted after the load event.
    const took = await tab.evaluate(() => new Promise((done) => {
      void document.body.offsetHeight;
      requestAnimationFrame(() => setTimeout(() => done(performance.now()), 0));
    }));
    times.get(page).push(took);
  }
}
await close();
for (const [page, list] of times) {
  list.sort((a, b) => a - b);
  console.log(`  ${(list[Math.floor(list.length / 2)] / 1000).toFixed(3)} s median, ${(list[0] / 1000).toFixed(3)} s best of ${list.length}  ${page}`);
}
