// The tables and options the browser and validator checks run the converter on.

// The worked example: columns 1 bold, 2 right and italic, a background colour,
// the border, the page centred; column 3 keeps its start values.
const fruitLook = ['--title', 'C:\\fruit.skv', '--bgcolor', 'FFFFCC', '--border', '--column', '1:bold', '--column',
  '2:right,italic'];

// Every attribute value: the seven size steps, the three alignments, bold,
// italic and both, faces of one name, of several words, a list and a generic
// family, and (columns past the first line) the start values.
const everyValue = {
  name: 'every-value.skv',
  text: 's+4;s+3;s+2;s+1;s0;s-1;s-2;bold;italic;both;serif\r\n' +
    'a;b;c;d;e;f;g;h;i;j;k;start 12;start 13\r\n1;22;333;4,5;-6;7 %;8;9;10;11;12\r\n',
  look: ['--column', '1:size=+4,left', '--column', '2:size=+3,center', '--column', '3:size=+2,right', '--column',
    '4:size=+1,face=Courier New', '--column', '5:size=0,face=Times New Roman', '--column', '6:size=-1,right',
    '--column', '7:size=-2,center', '--column', '8:bold', '--column', '9:italic', '--column', '10:bold,italic,right',
    '--column', '11:face=serif,center'],
};

export const tables = {
  fruit: { name: 'fruit.skv', example: true, look: fruitLook },
  description: { name: 'description.skv', text: 'Name;Price\r\nPear;2,10;new\r\n', look: fruitLook },
  everyValue,
  escaping: { name: 'escaping.csv', text: 'Name,"Note, with comma"\r\n<b>&amp;,"say ""hi"" <now>"\r\n"two\r\nlines",x & y\r\n' },
  ragged: { name: 'ragged.skv', text: 'a;b;c\r\nonly\r\n;;;;past\r\n\r\n' },
  pastFirstLine: { name: 'past.skv', text: 'one\r\n1;2;3\r\n4;5;6;7\r\n' },
  numbers: { name: 'numbers.skv', text: 'Item;Price;Share;Sum\r\nPear;2,10;12 %;\u20ac 5\r\nFig;1.234,56;-3e5;1 000\r\n' },
  unicode: { name: 'unicode.txt', text: 'Stadt\tGr\u00f6\u00dfe\r\nK\u00f6ln\t1\u00a0084\u00a0831\r\n\u6771\u4eac\t\u2014\r\n' },
  empty: { name: 'empty.skv', text: '' },
  links: { name: 'links.skv', text: 'Name;Site;Mail\r\nPear;https://pear.example/?a=1&b=2;mailto:pear@example.com\r\n' +
    'Fig;javascript:alert(1);http://fig.example/\r\n' },
  // Cells longer than a line of mail: the email form breaks them.
  longCells: { name: 'long.skv', text: `Name;Note\r\nPear;${'x'.repeat(10000)};${'word '.repeat(2000)}\r\n` +
    `Fig;${'\u00e9'.repeat(5000)};${'<&>'.repeat(3000)}\r\n` },
};

// The modern page's options, each alone and all together.
export const optionSets = [
  [],
  ['--header'],
  ['--striped'],
  ['--fragment'],
  ['--caption', 'Prices & <stock>'],
  ['--class', 'report-2'],
  ['--numbers-right'],
  ['--header', '--striped', '--fragment', '--caption', 'All "together"', '--class', 'all', '--numbers-right'],
  ['--header', '--sticky', '--sticky-column', '--row-header', '--links'],
  ['--header', '--striped', '--sticky', '--row-header', '--links', '--border', '--caption', 'Sites', '--fragment'],
  ['--header', '--numbers', 'fr', '--column', '2:places=2,negative=red', '--column', '3:percent,negative=parens',
    '--total', '2,3', '--note', 'Source: "books" & <more>'],
  ['--inline-styles', '--border', '--column', '2:format=de,negative=red,empty=-', '--total', '1,2', '--note', 'n.b.'],
  ['--inline-styles'],
  ['--header', '--interactive', '--striped', '--caption', 'Sortable'],
  ['--header', '--interactive', '--sticky', '--fragment', '--class', 'sortable'],
  ['--inline-styles', '--header', '--striped', '--border', '--caption', 'Sent as mail', '--numbers-right'],
];

// The screen options the dark and axe checks go through, alone and together.
export const screenOptionSets = [
  [],
  ['--header', '--sticky'],
  ['--striped', '--sticky-column', '--row-header'],
  ['--header', '--striped', '--sticky', '--sticky-column', '--row-header', '--links', '--caption', 'Sites'],
  ['--header', '--striped', '--border', '--sticky', '--links'],
  ['--header', '--striped', '--links', '--bgcolor', 'FFFFCC'],
];

// Number formats the classic and the modern page must show alike, red
// negatives included.
export const numberFormats = ['--numbers-right', '--column', '2:format=de,places=2,negative=red', '--column',
  '3:places=1,negative=red,prefix=$'];

// Page settings the look comparison goes through.
export const pageSettings = [
  [],
  ['--align', 'left', '--border', '--bgcolor', 'red'],
  ['--align', 'right', '--bgcolor', ''],
  ['--border', '--bgcolor', 'zzz'],
  ['--align', 'left', '--bgcolor', '#abc'],
  ['--bgcolor', 'c0ffee'],
];
