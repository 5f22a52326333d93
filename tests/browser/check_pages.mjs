// Checks the modern page in a real browser and with the W3C Nu HTML checker.
//   node check_pages.mjs validate|look CONVERTER EXAMPLES WORKDIR
// validate: every table with every option set passes the checker with no
//   error and no warning (without a language only the missing lang remark).
// look: with no header, caption or stripes, Debian's chromium shows the
//   modern page as it shows the classic page, cell by cell.
// screen: the header row and first column that stay, the box a wide table
//   scrolls in at 375 px, dark mode, print to PDF, and axe-core's rules on
//   every combination of the screen options (screen_checks.mjs).
// sort: sorting and searching with --interactive, by mouse and keyboard; the
//   page whole without JavaScript and under a policy that forbids scripts;
//   axe-core's rules on the page the script made (sort_checks.mjs).
// Exits 77 (skipped) with a message when a tool is missing.
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { numberFormats, optionSets, pageSettings, screenOptionSets, tables } from './cases.mjs';
import { axeViolations, darkContrast, generatedTable, narrowScreen, printed, stickyColumn, stickyHeader }
  from './screen_checks.mjs';
import { longSortAndSearch, longSortTable, served, sortAndSearch, sortTable, withoutScripts } from './sort_checks.mjs';

const [mode, converter, examples, workRoot] = process.argv.slice(2);
const here = new URL('.', import.meta.url).pathname;
const require = createRequire(join(here, 'package.json'));
const chromiumPath = '/usr/bin/chromium';

function skip(why) {
  console.log(`SKIPPED: ${why}. scripts/test.sh installs it (scripts/packages.sh, scripts/browser-checks.sh).`);
  process.exit(77);
}

function resolved(name) {
  try {
    return require.resolve(name);
  } catch {
    return null;
  }
}

mkdirSync(workRoot, { recursive: true });
const work = mkdtempSync(join(workRoot, `${mode}-`));

function inputPath(table) {
  if (table.example)
    return join(examples, table.name);
  const path = join(work, table.name);
  writeFileSync(path, table.text);
  return path;
}

// Without --lang the page states the locale's language: Swedish here.
function convert(name, input, args) {
  const output = join(work, `${name}.htm`);
  execFileSync(converter, [input, ...args, '-o', output],
    { stdio: ['ignore', 'inherit', 'inherit'], env: { ...process.env, LC_ALL: '', LC_MESSAGES: '', LANG: 'sv_SE.UTF-8' } });
  return output;
}

// A fragment is checked as it is pasted: its style block among the host
// page's style sheets, its table in the host's body.
function hostPage(fragmentPath) {
  const fragment = readFileSync(fragmentPath, 'utf8');
  const cut = fragment.indexOf('</style>\r\n') + 10;
  const host = fragmentPath.replace(/\.htm$/, '-host.htm');
  writeFileSync(host, `<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n` +
    `<title>Host page</title>\n${fragment.slice(0, cut)}</head>\n<body>\n<p>Text of the host page.</p>\n` +
    `${fragment.slice(cut)}</body>\n</html>\n`);
  return host;
}

// The email form states the attributes mail programs that ignore CSS read,
// which the checker calls obsolete: on that form those messages, and only
// those, pass.
const mailAttribute =
  /^The \u201c(cellpadding|cellspacing|border|bgcolor|align)\u201d attribute on the \u201c(body|table|tr|td|th)\u201d element is obsolete\./;

function validate() {
  const jar = resolved('vnu-jar/build/dist/vnu.jar');
  if (!jar)
    skip('the npm package vnu-jar is not installed in tests/browser');
  if (spawnSync('java', ['-version']).status !== 0)
    skip('java (Debian default-jre-headless) is not installed');
  const pages = [];  // { file, lang }
  for (const [key, table] of Object.entries(tables)) {
    const input = inputPath(table);
    optionSets.forEach((options, i) => {
      for (const lang of [true, false]) {
        if (!lang && i > 0 && key !== 'fruit')
          continue;  // without a language: each table plainly, and the example with every option set
        const args = ['--format', 'modern', ...(table.look ?? []), ...options, ...(lang ? ['--lang', 'en'] : [])];
        const file = convert(`${key}-${i}-${lang ? 'en' : 'nolang'}`, input, args);
        pages.push({ file: options.includes('--fragment') ? hostPage(file) : file, lang, args });
      }
    });
  }
  const run = spawnSync('java', ['-jar', jar, '--format', 'json', '--exit-zero-always', ...pages.map((p) => p.file)],
    { encoding: 'utf8', maxBuffer: 64 << 20 });
  const report = JSON.parse(run.stderr || run.stdout);
  let failures = 0;
  let passedAsMail = 0;
  for (const page of pages) {
    const url = pathToFileURL(page.file).href;
    const messages = report.messages.filter((m) => m.url === url || m.url === `file:${page.file}`);
    const email = page.args.includes('--inline-styles');
    const bad = messages.filter((m) => !(email && mailAttribute.test(m.message)) &&
      (m.type === 'error' || m.type === 'non-document-error' || m.subType === 'warning' ||
      (m.type === 'info' && /lang/.test(m.message))));
    if (email)
      passedAsMail += messages.filter((m) => mailAttribute.test(m.message)).length;
    if (bad.length > 0) {
      failures++;
      console.log(`FAIL ${page.file} (${page.args.join(' ')}):`);
      for (const m of bad)
        console.log(`  ${m.type}${m.subType ? '/' + m.subType : ''} line ${m.lastLine}: ${m.message}`);
    }
    const stated = readFileSync(page.file, 'utf8').includes(page.lang ? 'lang="en"' : 'lang="sv-SE"');
    if (!stated) {
      failures++;
      console.log(`FAIL ${page.file}: the page does not state ${page.lang ? 'the asked' : "the locale's"} language`);
    }
  }
  const stray = report.messages.filter((m) => !pages.some((p) => m.url === pathToFileURL(p.file).href || m.url === `file:${p.file}`));
  for (const m of stray) {
    failures++;
    console.log(`FAIL (no page): ${m.type} ${m.message}`);
  }
  console.log(`${pages.length - failures} passed, ${failures} failed (${pages.length} pages checked by the Nu HTML checker; ` +
    `${passedAsMail} obsolete attributes of the email form let pass)`);
  return failures === 0;
}

// What the browser shows of each cell, row by row; and where the table sits.
function cellLooks() {
  const table = document.querySelector('table');
  const effectiveBackground = (element) => {
    for (let e = element; e; e = e.parentElement) {
      const colour = getComputedStyle(e).backgroundColor;
      if (colour !== 'rgba(0, 0, 0, 0)')
        return colour;
    }
    return 'none';
  };
  const rect = table.getBoundingClientRect();
  const room = document.documentElement.clientWidth;
  const place = Math.abs(rect.left - (room - rect.right)) < 2 ? 'center' : rect.left < room - rect.right ? 'left' : 'right';
  const rows = [...table.rows].map((row) => [...row.cells].map((cell) => {
    let inner = cell;
    while (inner.firstElementChild && inner.firstElementChild.tagName !== 'BR')
      inner = inner.firstElementChild;
    const s = getComputedStyle(inner);
    const c = getComputedStyle(cell);
    return {
      text: cell.textContent.trim(),
      fontFamily: s.fontFamily,
      fontSize: s.fontSize,
      fontWeight: s.fontWeight,
      fontStyle: s.fontStyle,
      color: s.color,
      textAlign: s.textAlign.replace(/^-webkit-|^-internal-/, ''),
      background: effectiveBackground(cell),
      border: [c.borderTopWidth, c.borderRightWidth, c.borderBottomWidth, c.borderLeftWidth].join(' '),
    };
  }));
  return { place, tableBorder: getComputedStyle(table).borderTopWidth, rows };
}

// A profile of its own, or (`contexts`) a browser that opens contexts with
// their own settings, such as JavaScript turned off.
async function launch(contexts = false) {
  if (Number(process.versions.node.split('.')[0]) < 20)
    skip(`playwright-core needs node 20 or later, not ${process.versions.node}`);
  const playwright = resolved('playwright-core');
  if (!playwright)
    skip('the npm package playwright-core is not installed in tests/browser');
  if (!existsSync(chromiumPath))
    skip('chromium (Debian package chromium) is not installed');
  const { chromium } = require('playwright-core');
  const options = {
    executablePath: chromiumPath,
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  };
  if (contexts)
    return chromium.launch(options);
  const profile = mkdtempSync(join(work, 'profile-'));
  return chromium.launchPersistentContext(profile, options);
}

async function look() {
  const browser = await launch();
  const page = await browser.newPage();
  const lookOf = async (file) => {
    await page.goto(pathToFileURL(file).href);
    return page.evaluate(cellLooks);
  };
  let compared = 0;
  let failures = 0;
  // Where the look of `second` differs from that of `first`; `names` say which is which.
  const differences = (first, second, [one, two]) => {
    const problems = [];
    if (first.place !== second.place)
      problems.push(`table placed ${first.place} / ${second.place}`);
    if (first.tableBorder !== second.tableBorder)
      problems.push(`table border ${first.tableBorder} / ${second.tableBorder}`);
    if (first.rows.length !== second.rows.length)
      problems.push(`rows ${first.rows.length} / ${second.rows.length}`);
    first.rows.forEach((cells, r) => cells.forEach((cell, c) => {
      const other = second.rows[r]?.[c];
      compared++;
      for (const property of Object.keys(cell)) {
        if (other?.[property] !== cell[property])
          problems.push(`row ${r + 1} cell ${c + 1} ${property}: ${one} ${JSON.stringify(cell[property])}, ${two} ${JSON.stringify(other?.[property])}`);
      }
    }));
    return problems;
  };
  const pairs = [];
  for (const key of ['fruit', 'description', 'everyValue', 'ragged', 'pastFirstLine', 'escaping'])
    pairs.push({ key, settings: [] });
  for (const key of ['fruit', 'everyValue'])
    pageSettings.slice(1).forEach((settings) => pairs.push({ key, settings }));
  pairs.push({ key: 'numbers', settings: ['--numbers-right'] });
  pairs.push({ key: 'numbers', settings: numberFormats });
  for (const [n, { key, settings }] of pairs.entries()) {
    const table = tables[key];
    const input = inputPath(table);
    const args = [...(table.look ?? []), ...settings];
    const classic = await lookOf(convert(`${key}-${n}-classic`, input, args));
    const modern = await lookOf(convert(`${key}-${n}-modern`, input, [...args, '--format', 'modern', '--lang', 'en']));
    const problems = differences(classic, modern, ['classic', 'modern']);
    if (problems.length > 0) {
      failures++;
      console.log(`FAIL ${key} ${settings.join(' ')}:\n  ${problems.join('\n  ')}`);
    }
  }
  // The email form looks as the page with its style block does.
  const mailed = [];
  for (const key of ['fruit', 'everyValue', 'numbers'])
    [...pageSettings, ['--header', '--striped', '--row-header'], numberFormats].forEach((settings) => mailed.push({ key, settings }));
  for (const [n, { key, settings }] of mailed.entries()) {
    const table = tables[key];
    const input = inputPath(table);
    const args = [...(table.look ?? []), ...settings, '--format', 'modern', '--lang', 'en'];
    const styled = await lookOf(convert(`${key}-${n}-styled`, input, args));
    const email = await lookOf(convert(`${key}-${n}-email`, input, [...args, '--inline-styles']));
    const problems = differences(styled, email, ['styled', 'email']);
    pairs.push({ key: `${key} email form` });
    if (problems.length > 0) {
      failures++;
      console.log(`FAIL ${key} email form ${settings.join(' ')}:\n  ${problems.join('\n  ')}`);
    }
  }
  // The footer: the totals' row and the note, and a red total.
  const footed = convert('numbers-footer', inputPath(tables.numbers), ['--format', 'modern', '--lang', 'en', '--header',
    '--column', '3:negative=red', '--total', '2,3', '--note', 'Source: books']);
  await page.goto(pathToFileURL(footed).href);
  const footer = await page.evaluate(() => {
    const foot = document.querySelector('table').tFoot;
    return foot ? [...foot.rows].map((row) => [...row.cells].map((cell) => ({
      text: cell.textContent, span: cell.colSpan, color: getComputedStyle(cell).color,
      shown: cell.getBoundingClientRect().height > 0 }))) : null;
  });
  const expected = JSON.stringify([
    [{ text: 'Total', span: 1, color: 'rgb(0, 0, 0)', shown: true }, { text: '1236.66', span: 1, color: 'rgb(0, 0, 0)', shown: true },
      { text: '-299988', span: 1, color: 'rgb(204, 0, 0)', shown: true }, { text: '', span: 1, color: 'rgb(0, 0, 0)', shown: true }],
    [{ text: 'Source: books', span: 4, color: 'rgb(0, 0, 0)', shown: true }]]);
  pairs.push({ key: 'numbers footer' });
  if (JSON.stringify(footer) !== expected) {
    failures++;
    console.log(`FAIL numbers footer: ${JSON.stringify(footer)}\n  expected ${expected}`);
  }
  await browser.close();
  console.log(`${pairs.length - failures} passed, ${failures} failed (${pairs.length} page pairs, ${compared} cells compared in ${chromiumPath})`);
  return failures === 0;
}

function generated(name, text) {
  const path = join(work, name);
  writeFileSync(path, text);
  return path;
}

async function screen() {
  const axePath = resolved('axe-core/axe.min.js');
  if (!axePath)
    skip('the npm package axe-core is not installed in tests/browser');
  const browser = await launch();
  const page = await browser.newPage();
  const modern = ['--format', 'modern'];
  const long = generated('long.skv', generatedTable(10000, 10, (r, c) => `r${r}c${c}`));
  const host = generated('host.skv', generatedTable(1000, 10, (r, c) => `r${r}c${c}`));
  const wide = generated('wide.skv', generatedTable(20, 30, (r, c) => `a rather long cell ${r} ${c}`));
  const tall = generated('tall.csv', generatedTable(300, 3, (r, c) => (c === 2 ? `"top${r}x\nbottom${r}x"` : `${r}`))
    .replaceAll(';', ','));
  const checks = [];
  for (const border of [[], ['--border']]) {
    const sticky = [...modern, '--header', '--sticky', '--striped', ...border];
    checks.push([`sticky header ${border}`, () => stickyHeader(page, convert(`sticky${border}`, long, sticky), 9000)]);
    checks.push([`sticky header in a host page ${border}`,
      () => stickyHeader(page, hostPage(convert(`sticky-fragment${border}`, host, [...sticky, '--fragment'])), 900)]);
    checks.push([`sticky header, sortable, made ready ${border}`,
      () => stickyHeader(page, convert(`sticky-sortable${border}`, long, [...sticky, '--interactive']), 9000, true)]);
  }
  const stickyWide = [...modern, '--sticky-column', '--header', '--sticky', '--striped'];
  checks.push(['sticky first column', () => stickyColumn(page, convert('column', wide, stickyWide))]);
  checks.push(['sticky first column, sortable, made ready',
    () => stickyColumn(page, convert('column-sortable', wide, [...stickyWide, '--interactive']), true)]);
  checks.push(['375 px', () => narrowScreen(page, convert('narrow', wide, [...modern, '--header']))]);
  checks.push(['375 px, sticky', () => narrowScreen(page, convert('narrow-sticky', wide, [...modern, '--header',
    '--sticky', '--sticky-column']))]);
  for (const [i, options] of screenOptionSets.entries()) {
    for (const key of ['links', 'numbers']) {
      const file = convert(`combination-${key}-${i}`, inputPath(tables[key]), [...modern, ...options]);
      checks.push([`dark ${key} ${options.join(' ')}`, () => darkContrast(page, file, options.includes('--bgcolor'))]);
      checks.push([`axe ${key} ${options.join(' ')}`, () => axeViolations(page, file, axePath)]);
    }
  }
  checks.push(['print', () => printed(page, convert('print', tall, [...modern, '--header', '--striped', '--sticky']), 300)]);
  let failures = 0;
  for (const [name, check] of checks) {
    const problems = await check();
    if (problems.length > 0) {
      failures++;
      console.log(`FAIL ${name}:\n  ${problems.slice(0, 10).join('\n  ')}`);
    }
  }
  await browser.close();
  console.log(`${checks.length - failures} passed, ${failures} failed (screen checks in ${chromiumPath})`);
  return failures === 0;
}

async function sort() {
  const axePath = resolved('axe-core/axe.min.js');
  if (!axePath)
    skip('the npm package axe-core is not installed in tests/browser');
  const browser = await launch(true);
  // The reader's language decides the order of text.
  const context = await browser.newContext({ locale: 'en-US' });
  const page = await context.newPage();
  const input = generated('sortable.skv', sortTable);
  const args = ['--format', 'modern', '--header', '--interactive', '--lang', 'en'];
  const file = convert('sortable', input, [...args, '--striped']);
  const checks = [
    ['sort and search', () => sortAndSearch(page, file)],
    ['sort and search in a host page', () => sortAndSearch(page, hostPage(convert('sortable-fragment', input,
      [...args, '--striped', '--fragment', '--class', 'report'])))],
    ['sort and search a long table', () => longSortAndSearch(page, convert('sortable-long',
      generated('long-sortable.skv', longSortTable), [...args, '--striped', '--border', '--caption', 'Fruit']))],
    ['axe', () => axeViolations(page, file, axePath)],
    ['axe, sticky and bordered', () => axeViolations(page, convert('sortable-sticky', input,
      [...args, '--sticky', '--border', '--caption', 'Fruit']), axePath)],
    ['without JavaScript', () => withoutScripts(browser, file)],
    ['served, with and without a policy', () => served(browser, file)],
  ];
  let failures = 0;
  for (const [name, check] of checks) {
    const problems = await check();
    if (problems.length > 0) {
      failures++;
      console.log(`FAIL ${name}:\n  ${problems.slice(0, 10).join('\n  ')}`);
    }
  }
  await browser.close();
  console.log(`${checks.length - failures} passed, ${failures} failed (sort checks in ${chromiumPath})`);
  return failures === 0;
}

const modes = { validate: async () => validate(), look, screen, sort };
const ok = modes[mode] ? await modes[mode]() : skip(`unknown mode ${mode}`);
rmSync(work, { recursive: true, force: true });
process.exit(ok ? 0 : 1);
