// The modern page's sort and search (--interactive) in Debian's chromium:
// sorting by a header button with the mouse and the keyboard, the order of
// numbers, dates and text, empty cells last, aria-sort, the search box and
// its count; and the page whole without the script (turned off, or
// forbidden by a content-security policy). Each check returns its failures.
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

import { nextFrame } from './screen_checks.mjs';

// Numbers as a spreadsheet exports them, ISO dates, text with accents and
// numbers in it, and empty cells.
export const sortTable = 'Name;Amount;When;Note\r\n' +
  'Pear;2,10;2026-03-01;\u00c9cru\r\n' +
  'fig;(5);2025-12-31;\r\n' +
  'Apple;1.234,56;;\u00e9crit\r\n' +
  'kiwi;;2026-01-15;b\r\n' +
  '\u00c4pple;-3;2024-01-01;a\r\n' +
  'item 10;\u20ac 7;2026-01-02;x\r\n' +
  'item 9;12 %;2025-01-01;y\r\n';

const allNames = ['Pear', 'fig', 'Apple', 'kiwi', '\u00c4pple', 'item 10', 'item 9'];

// The first cell of each row shown, the header cells' aria-sort, the count,
// and whether the stripes alternate over the rows shown.
function state() {
  const shown = [...document.querySelectorAll('tbody tr')].filter((row) => !row.hidden);
  return {
    names: shown.map((row) => row.cells[0].textContent),
    sort: [...document.querySelectorAll('thead th')].map((th) => th.getAttribute('aria-sort')),
    count: document.querySelector('[role=status]')?.textContent ?? null,
    striped: shown.every((row, i) => row.className.endsWith(i % 2 ? 'even' : 'odd')),
  };
}

function expect(failures, what, seen, wanted) {
  if (JSON.stringify(seen) !== JSON.stringify(wanted))
    failures.push(`${what}: ${JSON.stringify(seen)}, not ${JSON.stringify(wanted)}`);
}

// Clicks and keys on the header buttons, then the search box.
export async function sortAndSearch(page, file) {
  const failures = [];
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(pathToFileURL(file).href);
  const button = (n) => page.locator(`thead th:nth-child(${n}) button`);
  let seen = await page.evaluate(state);
  expect(failures, 'as written', seen, { names: allNames, sort: [null, null, null, null], count: '7 of 7 rows',
    striped: true });

  await button(2).click();
  seen = await page.evaluate(state);
  expect(failures, 'numbers up', seen.names, ['fig', '\u00c4pple', 'Pear', 'item 10', 'item 9', 'Apple', 'kiwi']);
  expect(failures, 'aria-sort after a click', seen.sort, [null, 'ascending', null, null]);
  expect(failures, 'stripes after sorting', seen.striped, true);
  await button(2).click();
  seen = await page.evaluate(state);
  expect(failures, 'numbers down, empty last', seen.names,
    ['Apple', 'item 9', 'item 10', 'Pear', '\u00c4pple', 'fig', 'kiwi']);
  expect(failures, 'aria-sort after a second click', seen.sort, [null, 'descending', null, null]);

  // The keyboard: Enter and Space on the focused header button.
  await button(3).focus();
  await page.keyboard.press('Enter');
  seen = await page.evaluate(state);
  expect(failures, 'dates up (Enter)', seen.names, ['\u00c4pple', 'item 9', 'fig', 'item 10', 'kiwi', 'Pear', 'Apple']);
  expect(failures, 'aria-sort after Enter', seen.sort, [null, null, 'ascending', null]);
  await page.keyboard.press(' ');
  seen = await page.evaluate(state);
  expect(failures, 'dates down (Space), empty last', seen.names,
    ['Pear', 'kiwi', 'item 10', 'fig', 'item 9', '\u00c4pple', 'Apple']);
  expect(failures, 'aria-sort after Space', seen.sort, [null, null, 'descending', null]);

  await button(1).click();
  seen = await page.evaluate(state);
  expect(failures, 'text up, in the reader\'s language, numbers in it by value', seen.names,
    ['Apple', '\u00c4pple', 'fig', 'item 9', 'item 10', 'kiwi', 'Pear']);
  await button(4).click();
  seen = await page.evaluate(state);
  expect(failures, 'text with an empty cell', seen.names.at(-1), 'fig');

  // Case and accents do not count; the count says how many rows show.
  const search = page.locator('input[type=search]');
  await search.fill('ECR');
  seen = await page.evaluate(state);
  expect(failures, 'search "ECR"', { names: [...seen.names].sort(), count: seen.count, striped: seen.striped },
    { names: ['Apple', 'Pear'], count: '2 of 7 rows', striped: true });
  await search.fill('\u00e4pp');
  seen = await page.evaluate(state);
  expect(failures, 'search "\u00e4pp"', { names: [...seen.names].sort(), count: seen.count },
    { names: ['Apple', '\u00c4pple'], count: '2 of 7 rows' });
  await search.fill('');
  seen = await page.evaluate(state);
  expect(failures, 'search emptied', seen.count, '7 of 7 rows');
  // The search box has a name, and the count is read out as it changes.
  const named = await page.evaluate(() => document.querySelector('input[type=search]').labels.length);
  expect(failures, 'labels of the search box', named, 1);
  for (const error of errors)
    failures.push(`script error: ${error}`);
  return failures;
}

// A table long enough that the script shares its rows out over bodies that
// are laid out only in view: row r holds "row r", r * 37 mod 250, and a word.
export const longSortTable = 'Name;Amount;Word\r\n' + Array.from({ length: 250 }, (_, i) =>
  `row ${i + 1};${((i + 1) * 37) % 250};${['kiwi', 'fig', 'pear'][i % 3]}\r\n`).join('');

// Where the header cells, the first row's cells and the caption stand.
function columnsSeen() {
  const box = (part) => {
    const rect = part.getBoundingClientRect();
    return [Math.round(rect.left), Math.round(rect.top), Math.round(rect.width), Math.round(rect.height)];
  };
  // Only across: the arrow a sort adds may wrap a header cell's text.
  const edges = (row) => [...row.cells].map((cell) => {
    const [left, , width] = box(cell);
    return [left, width];
  });
  return { head: edges(document.querySelector('thead tr')), first: edges(document.querySelector('tbody tr')),
    caption: box(document.querySelector('caption')) };
}

// Sorting and searching the long table: no row lost or out of order, the
// columns and the caption where they were (the caption outside the table's
// border), the last row drawn when scrolled to.
export async function longSortAndSearch(page, file) {
  const failures = [];
  await page.setViewportSize({ width: 800, height: 600 });
  await page.goto(pathToFileURL(file).href);
  const before = await page.evaluate(columnsSeen);
  await page.locator('thead th:nth-child(2) button').click();
  const after = await page.evaluate(columnsSeen);
  expect(failures, 'the columns and the caption after a sort', after, before);
  const sorted = await page.evaluate(() => [...document.querySelectorAll('tbody tr')].map((row) => row.cells[1].textContent));
  const wanted = Array.from({ length: 250 }, (_, i) => ((i + 1) * 37) % 250).sort((a, b) => a - b).map(String);
  expect(failures, 'every row, by amount', sorted, wanted);
  let seen = await page.evaluate(state);
  expect(failures, 'stripes after sorting the long table', seen.striped, true);

  await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
  await nextFrame(page);
  const last = await page.evaluate(() => {
    const rows = document.querySelectorAll('tbody tr');
    const row = rows[rows.length - 1];
    const rect = row.getBoundingClientRect();
    const hit = document.elementFromPoint(rect.left + 5, rect.top + rect.height / 2);
    return { text: row.cells[1].textContent, drawn: rect.height > 0 && row.contains(hit) };
  });
  expect(failures, 'the last row, scrolled to', last, { text: '249', drawn: true });

  await page.locator('input[type=search]').fill('fig');
  seen = await page.evaluate(state);
  expect(failures, 'search "fig" in the long table', { rows: seen.names.length, count: seen.count, striped: seen.striped },
    { rows: 83, count: '83 of 250 rows', striped: true });
  await page.locator('input[type=search]').fill('');
  seen = await page.evaluate(state);
  expect(failures, 'the long table, search emptied', { rows: seen.names.length, count: seen.count },
    { rows: 250, count: '250 of 250 rows' });
  return failures;
}

// What the page shows with no script run: every row, each with its height,
// and no search box or button.
async function whole(page) {
  return page.evaluate(() => ({
    rows: [...document.querySelector('tbody').rows].filter((row) => !row.hidden &&
      row.getBoundingClientRect().height > 0).map((row) => row.cells[0].textContent),
    added: document.querySelectorAll('input, button').length,
  }));
}

// JavaScript turned off in the browser.
export async function withoutScripts(browser, file) {
  const context = await browser.newContext({ javaScriptEnabled: false });
  const page = await context.newPage();
  await page.goto(pathToFileURL(file).href);
  const failures = [];
  expect(failures, 'without JavaScript', await whole(page), { rows: allNames, added: 0 });
  await context.close();
  return failures;
}

// Served from a web server, with and without a policy that forbids every
// script: the script runs, or the page is whole without it.
export async function served(browser, file) {
  const failures = [];
  const body = readFileSync(file);
  for (const policy of [null, "script-src 'none'"]) {
    const context = await browser.newContext();
    await context.route('http://tabvane.test/**', (route) => route.fulfill({
      status: 200, body,
      headers: { 'Content-Type': 'text/html; charset=utf-8', ...(policy ? { 'Content-Security-Policy': policy } : {}) },
    }));
    const page = await context.newPage();
    await page.goto('http://tabvane.test/page.htm');
    const seen = await whole(page);
    if (policy) {
      expect(failures, `under ${policy}`, seen, { rows: allNames, added: 0 });
    } else {
      expect(failures, 'from a web server', seen.rows, allNames);
      if (seen.added !== 5)
        failures.push(`from a web server the script added ${seen.added} controls, not 4 buttons and a search box`);
    }
    await context.close();
  }
  return failures;
}
