// What the game asks, read from its screen: the keys that answer the question shown, for the
// row of keys on a touch screen, and the words of the message and prompt rows for a screen
// reader.
//
// The screen is read, not the game: the questions are its text on the prompt rows (22 and 23,
// from column 5) and on a few screens of their own (the manual question, the pager, the story,
// the colour screen), the same text the recorded replays and the page's cell-for-cell tests pin
// down, so a question that changes its words shows up there.  The page reads it only while the
// program waits for a key, when the screen is the one the player answers.

export const MESSAGEROW = 22;
export const QUESTIONROW = 23;

// A key of the row: what it shows, what a screen reader calls it, and what it sends (the
// bytes xterm.js sends for that key).
const key = (label, name, data) => ({ label, name, data });
const ESC = key('Esc', 'Escape', '\x1b');
const ENTER = key('Enter', 'Enter', '\r');
const BACKSPACE = key('⌫', 'Backspace', '\x7f');
const letter = (ch, word) => key(ch, word, ch.toLowerCase());
const YES = letter('Y', 'Yes');
const NO = letter('N', 'No');
const DIGITS = n => Array.from({ length: n }, (_, i) => key(String(i + 1), String(i + 1), String(i + 1)));
const ANYKEY = key('Go on', 'Go on', ' ');

// The commands of the two menu lines; any of them works from either line.
const COMMANDS = [['P', 'Play'], ['A', 'Arrange'], ['N', 'New'], ['R', 'Reverse'], ['S', 'Swap'],
                  ['H', 'Hues'], ['U', 'Use dice'], ['O', 'Opponent'], ['X', 'Xpert'], ['T', 'Tone'],
                  ['C', 'Count'], ['Z', 'Zero'], ['M', 'Match'], ['Q', 'Quit']];

// The words shown for the commands on the menu line ("Hilite" on a screen without colour),
// the rest as the table has them.
function menu(question) {
  const shown = new Map();
  for (const word of question.replace(/^.*?(Select:|Your pleasure\?)/, '').split(','))
    if (word.trim()) shown.set(word.trim()[0], word.trim());
  return COMMANDS.map(([ch, word]) => letter(ch, shown.get(ch) || word));
}

// A typed number, and editing.
const NUMBER = [...DIGITS(9), key('0', '0', '0'), BACKSPACE, ENTER, ESC];
// A typed answer (a point, BAR or HOME): the digits, the words, and editing.
const LINE = [...DIGITS(9), key('0', '0', '0'), key('Bar', 'Bar', 'bar\r'), key('Home', 'Home', 'home\r'),
              key('Hint', 'Hint', '?\r'), BACKSPACE, ENTER, ESC];

// The questions, the first that matches the screen wins: its test on the screen's rows, and
// the keys that answer it.
const QUESTIONS = [
  [rows => rows.some(r => /Press any key to (play|start it) again/.test(r)), () => [key('Play again', 'Play again', '\r')]],
  [rows => /Do you want to read/.test(rows[1]), () => [YES, NO]],
  [rows => rows[0][0] === '╔' && rows.some(r => /PgUp reviews/.test(r)),
   () => [key('PgUp', 'Previous page', '\x1b[5~'), key('Next', 'Next page', ' '), key('Esc', 'Leave the manual', '\x1b')]],
  // The colour screen: its box of the four looks (and the help beside it, on F10).
  [rows => rows.some(r => /║.*Emphasis/.test(r)) && rows.some(r => /║.*Attention!/.test(r)),
   () => [key('←', 'Left', '\x1b[D'), key('↑', 'Up', '\x1b[A'), key('↓', 'Down', '\x1b[B'), key('→', 'Right', '\x1b[C'),
          key('F1', 'Bright', '\x1bOP'), key('F2', 'Blink', '\x1bOQ'), key('F9', 'Reverse', '\x1b[20~'),
          key('F10', 'Help', '\x1b[21~'), key('Esc', 'Done', '\x1b')]],
  [rows => rows.some(r => r.includes('(Hit any key to continue)')), () => [key('Go on', 'Continue', ' ')]],
  [rows => rows.some(r => r.includes('(N, D, or K)')), () => [letter('N', 'N'), letter('D', 'D'), letter('K', 'K')]],
  [rows => /Will you accept the cube/.test(rows[MESSAGEROW]), () => [YES, NO]],
  [rows => /Whose .*\?\s+1 = .*2 = /.test(rows[MESSAGEROW]), () => [key('1', '1', '1'), key('2', '2', '2')]],
  [rows => /Select:|Your pleasure\?/.test(rows[QUESTIONROW]), rows => {
    const keys = menu(rows[QUESTIONROW]);
    // Esc gives back the first line, and the menu itself after Xpert.
    return /Your pleasure\?|Use (my|your) dice/.test(rows[QUESTIONROW]) ? [...keys, ESC] : keys;
  }],
  [rows => /You Roll:/.test(rows[QUESTIONROW]), rows => {
    const words = rows[QUESTIONROW];
    const keys = [key('Roll', 'Roll', ' ')];
    // The words name the choices; in Xpert mode they are not shown, and all are offered.
    const expert = !/to Roll/.test(words);
    if (expert || /Peek/.test(words)) keys.push(letter('P', 'Peek'));
    keys.push(letter('D', 'Double'), letter('Q', 'Quit'), ESC);
    return keys;
  }],
  // The player's own dice, typed: the question asked last on the row is the one waiting.
  [rows => /All Ok\? *$/.test(rows[QUESTIONROW].trimEnd() + ' ') && /roll/.test(rows[QUESTIONROW]), () => [YES, NO, ESC]],
  [rows => /roll.*(First|Second)\?/.test(rows[QUESTIONROW]), () => [...DIGITS(6), ESC]],
  [rows => /All ok\?\s+Y\/N/.test(rows[QUESTIONROW]), () => [YES, NO, ESC]],
  [rows => /Is it my .* turn or your .* turn\?/.test(rows[QUESTIONROW]), () => [letter('M', 'My turn'), letter('Y', 'Your turn')]],
  [rows => /Hit ESC to resume play/.test(rows[QUESTIONROW]), () => [key('Esc', 'Resume play', '\x1b')]],
  [rows => /A match to how many points/.test(rows[QUESTIONROW]), () => NUMBER],
  [rows => /\b(from|to)\? /i.test(rows[QUESTIONROW]), () => LINE],
];

// The keys for the screen's rows (25 strings of 80 characters); a question not known here gets
// the keys that go on and back out.
export function answers(rows) {
  for (const [asks, keys] of QUESTIONS) if (asks(rows)) return keys(rows);
  return [ANYKEY, ENTER, ESC];
}

// The screen's rows as text, from xterm.js's buffer.
export function screenrows(terminal) {
  const buffer = terminal.buffer.active, rows = [];
  for (let y = 0; y < terminal.rows; y++)
    rows.push(buffer.getLine(buffer.viewportY + y)?.translateToString(false) ?? '');
  return rows;
}

// The words a screen reader is to say of the screen: the message row and the prompt row, or the
// question on a screen of its own (the manual question, the closing line).
export function spoken(rows) {
  const words = row => row.replace(/\s+/g, ' ').trim();
  const closing = rows.find(r => /Press any key to (play|start it) again/.test(r));
  if (closing) return ['', words(closing)];
  if (/Do you want to read/.test(rows[1])) return ['', words(rows[1].replace(/^\W+/, ''))];
  return [words(rows[MESSAGEROW]), words(rows[QUESTIONROW])];
}

// A screen's text, a line a row, for a screen that has no position to describe.
export const screenwords = rows => rows.map(r => r.replace(/\s+/g, ' ').trim()).filter(Boolean).join('\n');
