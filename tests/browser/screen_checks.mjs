// The modern page on any screen, in Debian's chromium: the header row and
// first column that stay, the box a wide table scrolls in, dark mode, paper,
// and axe-core's accessibility rules. Each check returns its failures.
import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';
import { pathToFileURL } from 'node:url';

// A table of `rows` rows under a header row, `columns` wide; `cell` gives
// each body cell's text.
export function generatedTable(rows, columns, cell) {
  const lines = [Array.from({ length: columns }, (_, c) => `Head${c + 1}`).join(';')];
  for (let r = 1; r <= rows; r++)
    lines.push(Array.from({ length: columns }, (_, c) => cell(r, c + 1)).join(';'));
  return lines.join('\r\n') + '\r\n';
}

async function open(page, file, viewport = { width: 1000, height: 700 }) {
  await page.setViewportSize(viewport);
  // Generous: the machines that run the checks are shared.
  await page.goto(pathToFileURL(file).href, { timeout: 300000 });
}

// The page's sort and search script (--interactive) lays the rows out anew
// once the reader comes to the header: what stays must stay then too.
async function madeReady(page) {
  await page.hover('thead th:first-child');
}

// Rows that come into view are drawn with the next frame.
export function nextFrame(page) {
  return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// After scrolling to row `to` (9,000 of 10,000) in its box, the header row's
// top is the box's top, drawn over the rows (its background) with its
// bottom border. `ready`: after the sort script has made the table ready.
export async function stickyHeader(page, file, to, ready = false) {
  await open(page, file);
  if (ready)
    await madeReady(page);
  await page.evaluate((to) => {
    const box = document.querySelector('div[role=region]');
    const row = document.querySelectorAll('tbody tr')[to - 1];
    box.scrollTop = row.getBoundingClientRect().top - box.getBoundingClientRect().top;
  }, to);
  await nextFrame(page);
  const seen = await page.evaluate(() => {
    const box = document.querySelector('div[role=region]');
    const th = document.querySelector('thead th:nth-child(2)');
    const head = th.getBoundingClientRect();
    const hit = document.elementFromPoint(head.left + head.width / 2, head.top + head.height / 2);
    const below = document.elementFromPoint(head.left + head.width / 2, head.bottom + 4);
    return {
      scrolled: box.scrollTop,
      offset: head.top - box.getBoundingClientRect().top,
      border: getComputedStyle(th).borderBottomWidth,
      covers: th.contains(hit),
      rowBelow: below?.closest('tr')?.rowIndex ?? -1,
    };
  });
  const failures = [];
  if (seen.scrolled < 1000)
    failures.push(`the box did not scroll (${seen.scrolled})`);
  if (Math.abs(seen.offset) > 1)
    failures.push(`the header's top is ${seen.offset}px from the box's top`);
  if (seen.border === '0px')
    failures.push('the header has no bottom border');
  if (!seen.covers)
    failures.push('the rows show through the header');
  if (Math.abs(seen.rowBelow - to) > 10)
    failures.push(`the row below the header is ${seen.rowBelow}, not about ${to}`);
  return failures;
}

// Scrolled sideways, the first column stays at the box's left.
export async function stickyColumn(page, file, ready = false) {
  await open(page, file, { width: 600, height: 700 });
  if (ready)
    await madeReady(page);
  await page.evaluate(() => { document.querySelector('div[role=region]').scrollLeft = 1500; });
  await nextFrame(page);
  const seen = await page.evaluate(() => {
    const box = document.querySelector('div[role=region]');
    const cell = document.querySelector('tbody tr:nth-child(3) > :first-child');
    const rect = cell.getBoundingClientRect();
    const hit = document.elementFromPoint(rect.left + rect.width / 2, rect.top + rect.height / 2);
    return { scrolled: box.scrollLeft, offset: rect.left - box.getBoundingClientRect().left, covers: cell.contains(hit) };
  });
  const failures = [];
  if (seen.scrolled < 1000)
    failures.push(`the box did not scroll sideways (${seen.scrolled})`);
  if (seen.offset < 0 || seen.offset > 4)
    failures.push(`the first column is ${seen.offset}px from the box's left`);
  if (!seen.covers)
    failures.push('the cells show through the first column');
  return failures;
}

// At 375 px the page itself does not scroll sideways: the table does, in
// its box, which the keyboard reaches with Tab and scrolls with arrow keys.
export async function narrowScreen(page, file) {
  await open(page, file, { width: 375, height: 700 });
  const widths = await page.evaluate(() => {
    const box = document.querySelector('div[role=region]');
    return {
      document: document.documentElement.scrollWidth,
      viewport: document.documentElement.clientWidth,
      box: box.clientWidth,
      table: box.scrollWidth,
    };
  });
  const failures = [];
  if (widths.document !== widths.viewport)
    failures.push(`the page is ${widths.document}px wide in a viewport of ${widths.viewport}px`);
  if (widths.table <= widths.box)
    failures.push('the table is not wider than its box: no sideways scrolling to check');
  await page.keyboard.press('Tab');
  const focused = await page.evaluate(() => document.activeElement.getAttribute('role'));
  if (focused !== 'region')
    failures.push(`Tab reaches ${focused}, not the table's box`);
  for (let i = 0; i < 5; i++)
    await page.keyboard.press('ArrowRight');
  // The browser scrolls smoothly, over frames that a busy machine spaces
  // out: wait for the box to move rather than look at once.
  const scrolled = await page
    .waitForFunction(() => document.querySelector('div[role=region]').scrollLeft > 0, null, { timeout: 10000 })
    .then(() => true, () => false);
  if (!scrolled)
    failures.push('the arrow keys do not scroll the box');
  return failures;
}

// Each cell, the caption and each link against what is behind it: at least
// 4.5:1 in dark mode; the page itself dark unless its colour was chosen.
export async function darkContrast(page, file, chosenColour) {
  await page.emulateMedia({ colorScheme: 'dark' });
  await open(page, file);
  const seen = await page.evaluate(() => {
    const rgba = (text) => {
      const [r, g, b, a = 1] = text.match(/[\d.]+/g).map(Number);
      return { r, g, b, a };
    };
    // What shows behind an element: its backgrounds and its ancestors',
    // laid over each other, over the browser's white canvas.
    const behind = (element) => {
      const layers = [];
      for (let e = element; e; e = e.parentElement) {
        const style = getComputedStyle(e);
        const image = style.backgroundImage.match(/rgba?\([^)]*\)/);
        if (image)
          layers.push(rgba(image[0]));
        layers.push(rgba(style.backgroundColor));
      }
      let colour = { r: 255, g: 255, b: 255 };
      for (const layer of layers.reverse()) {
        colour = {
          r: layer.r * layer.a + colour.r * (1 - layer.a),
          g: layer.g * layer.a + colour.g * (1 - layer.a),
          b: layer.b * layer.a + colour.b * (1 - layer.a),
        };
      }
      return colour;
    };
    const luminance = ({ r, g, b }) => {
      const channel = (v) => ((v /= 255) <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
      return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
    };
    const contrast = (a, b) => {
      const [l1, l2] = [luminance(a), luminance(b)].sort((x, y) => y - x);
      return (l1 + 0.05) / (l2 + 0.05);
    };
    const elements = [...document.querySelectorAll('th, td, caption, a')].filter((e) => e.textContent.trim());
    const worst = elements
      .map((e) => ({ text: e.textContent.trim().slice(0, 20), ratio: contrast(rgba(getComputedStyle(e).color), behind(e)) }))
      .sort((a, b) => a.ratio - b.ratio)[0];
    return { worst, page: luminance(behind(document.body)) };
  });
  await page.emulateMedia({ colorScheme: 'light' });
  const failures = [];
  if (seen.worst && seen.worst.ratio < 4.5)
    failures.push(`"${seen.worst.text}" has a contrast of ${seen.worst.ratio.toFixed(2)}:1`);
  if (!chosenColour && seen.page > 0.05)
    failures.push(`the page is not dark (luminance ${seen.page.toFixed(3)})`);
  return failures;
}

// The text of each sheet of a PDF as chromium writes it: glyphs shown by
// Tj, mapped to characters by the fonts' ToUnicode maps (one family).
export function pdfSheets(bytes) {
  const streams = [];
  const text = bytes.toString('latin1');
  for (const m of text.matchAll(/stream\r?\n/g)) {
    const start = m.index + m[0].length;
    const end = text.indexOf('endstream', start);
    try {
      streams.push(inflateSync(bytes.subarray(start, end)).toString('latin1'));
    } catch {
      // not a compressed stream
    }
  }
  const glyphs = new Map();
  for (const s of streams.filter((s) => s.includes('begincmap'))) {
    for (const [, code, unicode] of s.matchAll(/<([0-9A-F]{4})> <([0-9A-F]{4})>\n/g))
      glyphs.set(parseInt(code, 16), parseInt(unicode, 16));
    for (const [, from, to, unicode] of s.matchAll(/<([0-9A-F]{4})> <([0-9A-F]{4})> <([0-9A-F]{4})>/g)) {
      for (let c = parseInt(from, 16); c <= parseInt(to, 16); c++)
        glyphs.set(c, parseInt(unicode, 16) + c - parseInt(from, 16));
    }
  }
  return streams.filter((s) => / Tj\n/.test(s)).map((s) => [...s.matchAll(/<([0-9A-F]+)> Tj/g)].map(([, hex]) =>
    String.fromCharCode(...hex.match(/.{4}/g).map((g) => glyphs.get(parseInt(g, 16)) ?? 63))).join(''));
}

// Printed, the header row starts every sheet and no row is split: each
// row's two lines ("top<r>x", "bottom<r>x") are on one sheet. Chromium
// writes a word in pieces, so a sheet's text is read without spaces.
export async function printed(page, file, rows) {
  await page.emulateMedia({ colorScheme: 'dark' });
  await open(page, file);
  const sheets = pdfSheets(await page.pdf({ format: 'A4' }));
  await page.emulateMedia({ colorScheme: 'light' });
  const failures = [];
  if (sheets.length < 3)
    failures.push(`only ${sheets.length} sheets`);
  sheets.forEach((sheet, i) => {
    const headers = sheet.split('Head3').length - 1;
    if (headers !== 1)
      failures.push(`sheet ${i + 1} shows the header row ${headers} times`);
  });
  for (let r = 1; r <= rows; r++) {
    const top = sheets.findIndex((s) => s.includes(`top${r}x`));
    const bottom = sheets.findIndex((s) => s.includes(`bottom${r}x`));
    if (top < 0 || top !== bottom)
      failures.push(`row ${r} is on sheets ${top + 1} and ${bottom + 1}`);
  }
  return failures;
}

// axe-core's rules, in light and dark mode: no violation.
export async function axeViolations(page, file, axePath) {
  const failures = [];
  for (const colorScheme of ['light', 'dark']) {
    await page.emulateMedia({ colorScheme });
    await open(page, file);
    await page.addScriptTag({ content: readFileSync(axePath, 'utf8') });
    // A page that is one table has no heading or main part to find.
    const violations = await page.evaluate(async () => (await window.axe.run(document, {
      rules: { 'page-has-heading-one': { enabled: false }, 'landmark-one-main': { enabled: false } },
    })).violations);
    for (const v of violations)
      failures.push(`${colorScheme}: ${v.id} (${v.nodes.length}): ${v.help} at ${v.nodes[0]?.target}`);
  }
  await page.emulateMedia({ colorScheme: 'light' });
  return failures;
}
