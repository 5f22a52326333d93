// What sorting and searching cost on a page made with --interactive, in
// Debian's chromium, headless, by the page's own clock: a press on a header
// button until the next frame is painted (up, then down), and each
// keystroke in the search box likewise. Median and worst of several runs.
// With --as-a-reader, the pointer first comes over the header and the search
// box is focused before typing, as a reader's would be: the script makes the
// table ready then, and that is timed on its own.
//   node bench/sort_timing.mjs [--as-a-reader] RUNS PAGE...
import { pathToFileURL } from 'node:url';

import { openTab } from './headless_chromium.mjs';

const asAReader = process.argv[2] === '--as-a-reader';
const [runs, ...pages] = process.argv.slice(asAReader ? 3 : 2);

const { tab, close } = await openTab({ viewport: { width: 1280, height: 800 } });

function summary(list) {
  list.sort((a, b) => a - b);
  return `${(list[Math.floor(list.length / 2)] / 1000).toFixed(3)} s median, ${(list.at(-1) / 1000).toFixed(3)} s worst`;
}

for (const page of pages) {
  const times = { 'made ready': [], 'sort text': [], 'sort numbers': [], 'sort numbers, reversed': [], 'first keystroke': [],
    'later keystrokes': [] };
  for (let run = 0; run < Number(runs); ++run) {
    await tab.goto('about:blank');
    await tab.goto(pathToFileURL(page).href, { waitUntil: 'load', timeout: 600_000 });
    const took = await tab.evaluate(async (asAReader) => {
      const frame = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
      const timed = async (act) => {
        await frame();
        const start = performance.now();
        act();
        await frame();
        return performance.now() - start;
      };
      const buttons = document.querySelectorAll('thead button');
      const search = document.querySelector('input[type=search]');
      const type = (text) => () => {
        search.value = text;
        search.dispatchEvent(new Event('input'));
      };
      const seen = {};
      if (asAReader)
        seen['made ready'] = [await timed(() => {
          document.querySelector('thead').dispatchEvent(new PointerEvent('pointerover', { bubbles: true }));
          search.focus();
        })];
      seen['sort text'] = [await timed(() => buttons[0].click())];
      seen['sort numbers'] = [await timed(() => buttons[2].click())];
      seen['sort numbers, reversed'] = [await timed(() => buttons[2].click())];
      seen['first keystroke'] = [await timed(type('1'))];
      seen['later keystrokes'] = [await timed(type('12')), await timed(type('123')), await timed(type('12')),
        await timed(type('1')), await timed(type(''))];
      return seen;
    }, asAReader);
    for (const [what, list] of Object.entries(took))
      times[what].push(...list);
  }
  console.log(page);
  for (const [what, list] of Object.entries(times).filter(([, list]) => list.length))
    console.log(`  ${what}: ${summary(list)} of ${list.length}`);
}
await close();
