// The position in words, for a screen reader (Shift-F12): each side's stones point by point, on
// the bar and borne off, the pip counts, the dice, the cube and the score.
//
// Read from the screen's text, as the board shows it, until the game can hand the page its
// position as a value: each place's stack of stone glyphs, where the board draws it.  Which
// glyph is whose the screen says only indirectly (Swap exchanges them), so it is taken from
// what shows it: a side's own bar or tray, the pip counts, the prompt rows; failing all of
// them, the stones are named by their glyph.

// The board's places on the screen: a stack's column and the rows it fills from its base.
const UPPER = [4, 5, 6, 7, 8, 9];
const LOWER = [18, 17, 16, 15, 14, 13];
const BARCOL = 38;
const TOPSIDE = [5, 6, 7, 8, 9];        // the computer's bar and tray
const BOTTOMSIDE = [17, 16, 15, 14, 13]; // the player's
const STONECHARS = '()[]▀≡';
const GLYPHS = { '(': '()', '[': '[]', '▀': '▀▀', '≡': '≡≡' };

const at = (rows, row, col) => rows[row]?.[col] ?? ' ';
const isstone = ch => STONECHARS.includes(ch);

// A stack: stones go down its rows from the base, and past a full column on one character to
// the right, over the one before, so a column's count shows in the character two or three to
// the right of the first.  Its glyph is the one at the base.
function stack(rows, col, places) {
  const count = offset => places.filter(row => isstone(at(rows, row, col + offset))).length;
  const first = count(0), second = count(2), third = count(3);
  const stones = first + (third > 0 ? places.length : second) + third;
  return { stones, glyph: stones ? at(rows, places[0], col) : '' };
}

// The points by their numbers, from the number rows above and below the board.
function points(rows) {
  const found = [];
  for (const [row, places] of [[2, UPPER], [20, LOWER]]) {
    for (const m of rows[row].matchAll(/\d+/g)) {
      const col = m.index + m[0].length - 2;   // a point's number is "%2d" over its stack
      if (col > 72) continue;                  // the cube in its corner
      found.push({ number: Number(m[0]), ...stack(rows, col, places) });
    }
  }
  return found;
}

const isboard = rows => rows.length >= 25 && at(rows, 3, 5) === '╔' && at(rows, 19, 5) === '╚';

// Whose each glyph is: { glyph: 'you' | 'me' }.
function owners(rows, board) {
  const whose = {};
  const claim = (glyph, side) => { if (glyph && !whose[glyph]) whose[glyph] = side; };
  // The bars and trays are each side's own.
  for (const place of [board.mybar, board.mytray]) claim(place.glyph, 'me');
  for (const place of [board.yourbar, board.yourtray]) claim(place.glyph, 'you');
  // What the prompt rows say: "You () have ...", "Is it my [] turn or your () turn?".
  const words = rows[22] + ' ' + rows[23];
  const mine = words.match(/\bmy (\S)\S turn/), yours = words.match(/\b(?:You|your) (\S)\S (?:have|turn)/);
  if (mine && GLYPHS[mine[1]]) claim(mine[1], 'me');
  if (yours && GLYPHS[yours[1]]) claim(yours[1], 'you');
  const glyphs = [...new Set(board.points.filter(p => p.stones).map(p => p.glyph))];
  // The pip counts (when Count shows them): only one way round gives both.
  if (glyphs.some(g => !whose[g]) && board.pips.me !== null && board.pips.you !== null) {
    const pips = (glyph, side) => board.points.filter(p => p.glyph === glyph)
      .reduce((sum, p) => sum + p.stones * (side === 'you' ? p.number : 25 - p.number), 0) +
      25 * (side === 'you' ? board.yourbar.stones : board.mybar.stones);
    const fits = ([a, b]) => pips(a, 'you') === board.pips.you && (b === undefined || pips(b, 'me') === board.pips.me);
    const [a, b] = glyphs;
    const ways = [[a, b], [b, a]].filter(([x, y]) => x !== undefined && fits([x, y]));
    if (ways.length === 1) {
      claim(ways[0][0], 'you');
      claim(ways[0][1], 'me');
    }
  }
  // One glyph known makes the other the other side's.
  const known = Object.entries(whose);
  if (known.length === 1)
    for (const g of glyphs) claim(g, known[0][1] === 'you' ? 'me' : 'you');
  return whose;
}

function read(rows) {
  const pip = row => { const m = rows[row].slice(0, 4).match(/^\s*(\d+)/); return m ? Number(m[1]) : null; };
  // The trays are where the HOME label is: at the right, or at the left of a reversed board.
  const traycol = rows[11].startsWith('HOME') ? 0 : 75;
  return {
    points: points(rows),
    mybar: stack(rows, BARCOL, TOPSIDE),
    yourbar: stack(rows, BARCOL, BOTTOMSIDE),
    mytray: stack(rows, traycol, TOPSIDE),
    yourtray: stack(rows, traycol, BOTTOMSIDE),
    pips: { me: pip(3), you: pip(19) },
  };
}

const stones = n => n === 1 ? '1 stone' : `${n} stones`;

// The description, in plain text: a sentence a line.
export function describe(rows) {
  if (!isboard(rows)) {
    // Not the board (the manual, the story, the start-up question): the screen's own text.
    return rows.map(r => r.replace(/\s+/g, ' ').trim()).filter(Boolean).join('\n');
  }
  const board = read(rows);
  const whose = owners(rows, board);
  const lines = [];
  const score = rows[0].match(/SCORE:\s+You (\d+), Me (\d+)/);
  if (score) lines.push(`Score: you ${score[1]}, the computer ${score[2]}.`);
  const sides = [['you', 'Your stones', board.yourbar, board.yourtray, board.pips.you],
                 ['me', 'The computer\'s stones', board.mybar, board.mytray, board.pips.me]];
  const glyphs = [...new Set(board.points.filter(p => p.stones).map(p => p.glyph))];
  const named = new Set();
  for (const [side, name, bar, tray, pips] of sides) {
    const glyph = Object.keys(whose).find(g => whose[g] === side);
    if (glyph) named.add(glyph);
    const on = glyph ? board.points.filter(p => p.glyph === glyph && p.stones).sort((a, b) => b.number - a.number) : [];
    const parts = [];
    if (glyph) parts.push(on.length ? on.map(p => `${p.stones} on ${p.number}`).join(', ') : 'none on the points');
    parts.push(bar.stones ? `${stones(bar.stones)} on the bar` : 'none on the bar');
    parts.push(tray.stones ? `${stones(tray.stones)} borne off` : 'none borne off');
    if (pips !== null) parts.push(`${pips} pips`);
    lines.push(`${name}${glyph ? `, shown as ${GLYPHS[glyph]}` : ''}: ${parts.join('; ')}.`);
  }
  // A glyph the screen does not tie to a side.
  for (const glyph of glyphs.filter(g => !named.has(g))) {
    const on = board.points.filter(p => p.glyph === glyph && p.stones).sort((a, b) => b.number - a.number);
    lines.push(`Stones shown as ${GLYPHS[glyph]}, whose the screen does not say: ` +
               `${on.map(p => `${p.stones} on ${p.number}`).join(', ')}.`);
  }
  const dice = [...rows[11].matchAll(/(My|Your) Roll> \[(\d)\](?: \[(\d)\])?/g)];
  for (const [, who, a, b] of dice)
    lines.push(`${who === 'My' ? 'The computer\'s' : 'Your'} roll: ${b ? `${a} and ${b}` : a}.`);
  lines.push(cube(rows));
  return lines.join('\n');
}

// The cube: in a corner by its owner (the computer's at the top), or in the middle.
function cube(rows) {
  for (const [row, owner] of [[2, 'the computer\'s'], [19, 'yours']]) {
    if (rows[row].slice(75, 79) === 'CUBE') {
      const value = rows[row + 1].slice(75).match(/\[(\d+)\]/);
      return `The cube: ${value ? value[1] : '?'}, ${owner}.`;
    }
  }
  const middle = rows[11].slice(37, 42).match(/\[\s*(\d+)\s*\]/);
  return `The cube: ${middle ? Number(middle[1]) : 1}, in the middle.`;
}
