// Sort and search for the modern page's table. The page is whole without
// it: it only adds the header buttons and the search box, so a browser that
// runs no script (or a policy that forbids it) shows every row as written.
// The build drops the lines that are only comments and the indentation.
(function () {
  'use strict';
  var script = document.currentScript;
  var box = script && script.previousElementSibling;
  var table = box && box.querySelector('table');
  var head = table && table.tHead;
  var body = table && table.tBodies[0];
  if (!head || !head.rows.length || !body)
    return;
  var rows = Array.from(body.rows);
  // The row of column names: the header's last.
  var headerCells = Array.from(head.rows[head.rows.length - 1].cells);
  var prefix = table.className;
  // Stripes follow the rows shown, as the page had them.
  var odd = rows[0] && rows[0].className;
  var even = rows[1] && rows[1].className;
  var collator = new Intl.Collator(undefined, {numeric: true});
  var keys = [];
  var words = null;
  var column = -1;
  var down = false;

  var space = '[ \\u00a0\\u202f]';
  var currency = '[$\\u00a2-\\u00a5\\u20a0-\\u20cf]';
  // The number rule of the converter: sign, a currency sign before or a '%'
  // or currency sign after, groups of three, either decimal mark; also (5).
  var numberText = new RegExp('^([-+\\u2212]?)(?:' + currency + space + '?([-+\\u2212]?))?' +
                              '(\\d(?:[\\d.,\' \\u00a0\\u202f]*\\d)?)(?:[eE]([-+\\u2212]?\\d+))?' +
                              '(?:' + space + '?(?:%|' + currency + '))?$');
  var grouped = /^\d{1,3}(?:([,.' \u00a0\u202f])\d{3}(?:\1\d{3})*)?(?:([.,])(\d+))?$/;
  var plain = /^\d+(?:([.,])(\d+))?$/;
  var isoDate = /^\d{4}-\d{2}-\d{2}(?:[T ]\d{2}:\d{2}(?::\d{2}(?:\.\d+)?)?)?$/;

  // A number cell's parts, or null: its sign, digits, separator, groups,
  // decimal mark and exponent.
  function number(text) {
    var negative = false;
    if (/^\(.*\)$/.test(text)) {
      negative = true;
      text = text.slice(1, -1).trim();
    }
    var m = numberText.exec(text);
    if (!m)
      return null;
    var g = grouped.exec(m[3]) || plain.exec(m[3]);
    if (!g)
      return null;
    var separator = g.length > 3 ? g[1] : '';
    var mark = g.length > 3 ? g[2] : g[1];
    if (mark && mark === separator)
      return null;
    return {
      negative: negative || /[-\u2212]/.test(m[1] + (m[2] || '')),
      digits: m[3], separator: separator || '', groups: separator ? (m[3].split(separator).length - 1) : 0,
      mark: mark || '', exponent: m[4] ? Number(m[4].replace('\u2212', '-')) : 0
    };
  }

  // What a cell tells of the decimal mark: 1 a comma, -1 a dot, 0 nothing.
  function evidence(n) {
    if (n.mark)
      return n.mark === ',' ? 1 : -1;
    if (n.separator === ',' || n.separator === '.')
      return n.groups >= 2 ? (n.separator === ',' ? -1 : 1) : 0;
    return 0;
  }

  function value(n, comma) {
    var d = n.digits;
    // A lone group of the column's decimal mark is its decimals ("1,234").
    if (n.separator === (comma ? ',' : '.') && n.groups === 1)
      d = d.replace(n.separator, '.');
    else
      d = d.split(n.separator || '\u0000').join('').replace(',', '.');
    var v = Number(d) * Math.pow(10, n.exponent);
    return n.negative ? -v : v;
  }

  function cellText(row, c) {
    var cell = row.cells[c];
    return cell ? cell.textContent.trim() : '';
  }

  // A column's sort keys, worked out once: numbers when every cell that is
  // not empty is one, ISO dates likewise, else the text; null for empty.
  function keysOf(c) {
    if (keys[c])
      return keys[c];
    var texts = rows.map(function (row) { return cellText(row, c); });
    var numbers = [];
    var said = 0;
    var dates = true;
    var all = texts.every(function (t, i) {
      if (!t)
        return true;
      var n = number(t);
      numbers[i] = n;
      if (n)
        said += evidence(n);
      dates = dates && isoDate.test(t);
      return n !== null;
    });
    keys[c] = texts.map(function (t, i) {
      if (!t)
        return null;
      if (all)
        return value(numbers[i], said > 0);
      return dates ? t.replace(' ', 'T') : t;
    });
    keys[c].kind = all ? 'number' : dates ? 'date' : 'text';
    return keys[c];
  }

  function compare(kind, a, b) {
    if (kind === 'text')
      return collator.compare(a, b);
    return a < b ? -1 : a > b ? 1 : 0;
  }

  function restripe() {
    if (!odd || !even || odd === even)
      return;
    var n = 0;
    for (var i = 0; i < rows.length; i++) {
      var row = rows[i];
      if (row.hidden)
        continue;
      var wanted = n++ % 2 ? even : odd;
      if (row.className !== wanted)
        row.className = wanted;
    }
  }

  // Before the first sort or search, each row becomes a grid of the widths
  // the browser gave the columns (the page has no merged cells where it has
  // this script), and the rows go into bodies of a hundred that the browser
  // lays out only when they come into view: a sort or a search of a long
  // table then costs the rows in view, not all of them, and the columns do
  // not jump. The style sheet keeps this to the screen; printed, the table
  // is a table again. This, and reading the rows' words for the search, is
  // done as the reader comes to the header or the search box, so that the
  // first sort or search finds it done.
  var bodies = null, perBody = 100, pitch = 0;
  // Made ready once: true then, and the rows are still to be shared out.
  function prepare() {
    if (bodies)
      return false;
    var widths = headerCells.map(function (th) { return th.getBoundingClientRect().width; });
    var gap = parseFloat(getComputedStyle(table).borderSpacing);
    var n = Math.min(rows.length, perBody);
    pitch = n && (rows[n - 1].getBoundingClientRect().bottom - rows[0].getBoundingClientRect().top + gap) / n;
    table.style.cssText += ';table-layout:fixed;border-spacing:0;width:' + table.getBoundingClientRect().width +
                           'px;padding-bottom:' + gap + 'px;--' +
                           prefix + '-gap:' + gap + 'px;--' + prefix + '-columns:' + widths.join('px ') + 'px';
    table.classList.add(prefix + '-grid');
    bodies = [body];
    for (var i = perBody; i < rows.length; i += perBody)
      bodies.push(document.createElement('tbody'));
    return true;
  }
  function ready() {
    if (prepare())
      placeRows();
    if (!words)
      words = rows.map(function (row) {
        return folded(Array.from(row.cells, function (cell) { return cell.textContent; }).join('\n'));
      });
  }

  // The rows of the nth body.
  function rowsIn(n) {
    return rows.slice(n * perBody, (n + 1) * perBody);
  }

  // The rows, in their order, shared out over the bodies.
  function placeRows() {
    var end = bodies[bodies.length - 1];
    var next = (end.parentNode ? end : body).nextSibling;
    var all = document.createDocumentFragment();
    bodies.forEach(function (part, n) {
      rowsIn(n).forEach(function (row) { part.appendChild(row); });
      all.appendChild(part);
    });
    table.insertBefore(all, next);
    sizeBodies();
  }

  // A body out of view is as tall as the rows it shows. Each is hidden for
  // one layout and handed back, so that the browser decides afresh which
  // are in view: else the bodies in view while a narrow search showed few
  // rows would lay out every row that a wider search brings back.
  function sizeBodies() {
    bodies.forEach(function (part, n) {
      part.style.cssText = 'content-visibility:hidden;contain-intrinsic-height:' + pitch * rowsIn(n)
        .filter(function (row) { return !row.hidden; }).length + 'px';
    });
    table.offsetTop;
    bodies.forEach(function (part) { part.style.contentVisibility = ''; });
  }

  function sortBy(c) {
    // The sort shares the rows out itself.
    prepare();
    down = c === column ? !down : false;
    column = c;
    var k = keysOf(c);
    var order = rows.map(function (row, i) { return i; });
    order.sort(function (i, j) {
      var a = k[i], b = k[j];
      // Empty cells go last either way; equal keys keep their order.
      if (a === null || b === null)
        return a === b ? i - j : a === null ? 1 : -1;
      var r = compare(k.kind, a, b);
      return (down ? -r : r) || i - j;
    });
    rows = order.map(function (i) { return rows[i]; });
    keys = keys.map(function (column) {
      if (!column)
        return column;
      var sorted = order.map(function (i) { return column[i]; });
      sorted.kind = column.kind;
      return sorted;
    });
    if (words)
      words = order.map(function (i) { return words[i]; });
    restripe();
    placeRows();
    headerCells.forEach(function (th, n) {
      if (n === c)
        th.setAttribute('aria-sort', down ? 'descending' : 'ascending');
      else
        th.removeAttribute('aria-sort');
    });
  }

  // Case and accents do not count.
  function folded(text) {
    return text.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase();
  }

  // The search box goes above the table's box, with the count beside it, in
  // a landmark of its own.
  var bar = document.createElement('div');
  bar.className = prefix + '-search';
  bar.setAttribute('role', 'search');
  bar.innerHTML = '<label>Search <input type="search"></label><span role="status"></span>';
  var search = bar.querySelector('input');
  var count = bar.lastChild;
  box.parentNode.insertBefore(bar, box);

  function filter() {
    ready();
    var wanted = folded(search.value.trim());
    var shown = 0;
    for (var i = 0; i < rows.length; i++) {
      var hide = wanted !== '' && words[i].indexOf(wanted) < 0;
      if (rows[i].hidden !== hide)
        rows[i].hidden = hide;
      if (!hide)
        shown++;
    }
    restripe();
    sizeBodies();
    count.textContent = shown + ' of ' + rows.length + ' rows';
  }
  search.addEventListener('input', filter);
  [head, bar].forEach(function (part) {
    part.addEventListener('pointerover', ready);
    part.addEventListener('focusin', ready);
  });
  count.textContent = rows.length + ' of ' + rows.length + ' rows';

  // Each header cell's content goes into a button that sorts by its column;
  // the arrow the style sheet puts in the last span is not read out, as
  // aria-sort says the order.
  headerCells.forEach(function (th, c) {
    var button = document.createElement('button');
    var arrow = document.createElement('span');
    button.type = 'button';
    arrow.setAttribute('aria-hidden', 'true');
    while (th.firstChild)
      button.appendChild(th.firstChild);
    button.appendChild(arrow);
    th.appendChild(button);
    button.addEventListener('click', function () { sortBy(c); });
  });
})();
