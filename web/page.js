// The page around the game: an 80x25 terminal (xterm.js) scaled to fill the window, the keys
// the browser would otherwise keep for itself, and the program run again after Quit.
import { test } from './testmode.js';
import { Terminal } from './xterm.mjs';
import { WebglAddon } from './addon-webgl.mjs';
import createDorvale from './dorvale.js';
import { Blinker } from './blink.js';
import { copykey, describekey, functionkey, gamekey } from './keys.js';
import { Program } from './program.js';
import { answers, screenrows, screenwords, spoken } from './questions.js';
import { Sound } from './sound.js';
import { Touchkeys } from './touch.js';

// The sixteen colours of a PC's text screen, in the terminal's (ANSI) order.
const PALETTE = [
  '#000000', '#aa0000', '#00aa00', '#aa5500', '#0000aa', '#aa00aa', '#00aaaa', '#aaaaaa',
  '#555555', '#ff5555', '#55ff55', '#ffff55', '#5555ff', '#ff55ff', '#55ffff', '#ffffff',
];
const NAMES = ['black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white'];
const theme = { background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa', cursorAccent: '#000000' };
PALETTE.forEach((colour, i) => {
  theme[i < 8 ? NAMES[i] : 'bright' + NAMES[i - 8][0].toUpperCase() + NAMES[i - 8].slice(1)] = colour;
});

const CLOSING = 'Dorvale has ended.  Press any key to play again.';

// A file of the page that did not come, in words for the player (index.html shows them).
class LoadError extends Error {}

// The compiled program is kept, so a new run after Quit only makes a new instance of it.  A
// server that sends the wrong type for it only costs the streaming compile.
async function loadprogram() {
  const NAME = 'dorvale.wasm';
  let response;
  try {
    response = await fetch(NAME);
  } catch (error) {
    throw new LoadError(`${NAME} could not be fetched (${error.message}).`);
  }
  if (!response.ok) throw new LoadError(`The server answered ${response.status} ${response.statusText} for ${NAME}.`);
  try {
    return await WebAssembly.compileStreaming(response.clone());
  } catch {
    try {
      return await WebAssembly.compile(await response.arrayBuffer());
    } catch (error) {
      throw new LoadError(`${NAME} is not the game's program (the server sent ` +
                          `${response.headers.get('Content-Type') || 'no type'}: ${error.message}).`);
    }
  }
}
const compiled = loadprogram();

const screen = document.getElementById('screen');
// What a screen reader calls the board, where the keys go.
Terminal.strings.promptLabel = 'Dorvale board: the game takes the keys typed here. ' +
                               'Shift-F12 describes the position; Shift-Tab leaves the board.';
const terminal = new Terminal({
  cols: 80,
  rows: 25,
  scrollback: 0,
  cursorBlink: false,
  cursorStyle: 'underline',   // the PC's text cursor
  customGlyphs: true,         // line drawing and shades drawn by xterm.js, joined cell to cell
  fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, "Courier New", monospace',
  fontSize: 16,
  macOptionIsMeta: true,      // Option-letter is Alt-letter there too
  macOptionClickForcesSelection: true,  // Option selects there while clicks are the game's
  allowProposedApi: true,     // decorations, for the blinking cells
  theme,
});
terminal.open(screen);

// WebGL draws the line-drawing and shade characters itself, joined cell to cell.  Its first
// glyph atlas takes a while to make, so the first screen (the manual question, plain text) is
// drawn by the DOM and WebGL takes over right after it has been shown.
let webgl = null;
function drawwithwebgl() {
  if (webgl) return;
  try {
    webgl = new WebglAddon();
    webgl.onContextLoss(() => webgl.dispose());
    terminal.loadAddon(webgl);
    if (test) test.renderer = 'webgl';
    // Its cells are whole device pixels, not always the DOM's size at the same font.
    touch.layout();
  } catch {
    // Without WebGL xterm.js goes on drawing with the DOM, the font's own line drawing.
    if (test) test.renderer = 'dom';
  }
}
const blinker = new Blinker(terminal, PALETTE, theme.background);
if (test) test.terminal = terminal;
const sound = new Sound();
terminal.onBell(() => {
  if (test) test.bells++;
  sound.bell();
});

// The keys the game reads go to it, and the browser's own use of them is stopped: help (F1),
// find (F3), reload (F5), the menu (F10, Alt and a letter) and the Ctrl forms of the function
// keys; xterm.js turns each into its sequence.  Every other key is left to the browser.
function reserved(event) {
  return functionkey(event.key) || (event.altKey && !['Alt', 'Control', 'Shift', 'Meta', 'AltGraph'].includes(event.key));
}

// With text selected, Ctrl-C (and Ctrl-Shift-C) copy it, as in a terminal's window, and the
// game goes on; the selection is taken from xterm.js, which also answers the copy event.
function copy() {
  const text = terminal.getSelection();
  let done = false;
  try {
    done = document.execCommand('copy');
  } catch { /* not allowed here */ }
  if (!done) navigator.clipboard?.writeText(text).catch(() => {});
  if (test) test.copied.push(text);
}

terminal.attachCustomKeyEventHandler(event => {
  if (describekey(event)) {
    event.preventDefault();
    if (event.type === 'keydown') describeposition();
    return false;
  }
  if (event.type === 'keydown') {
    if (copykey(event) && (terminal.hasSelection() || event.shiftKey)) {
      // Ctrl-Shift-C never interrupts (and opens no developer tools), with or without a selection.
      event.preventDefault();
      if (terminal.hasSelection()) copy();
      return false;
    }
    if (!gamekey(event)) return false;
    sound.start();
    if (reserved(event)) event.preventDefault();
  } else if (event.type === 'keyup' && event.key === 'Alt') {
    event.preventDefault();   // some browsers open their menu bar when Alt alone is let go
  } else if (!gamekey(event)) {
    return false;
  }
  return true;
});

const encoder = new TextEncoder();
let program = null;     // the run in progress; null while the closing line waits for a key

// What the player typed: from the terminal, or a key of the touch row.  A description asked
// for is of the position before it.
function typed(data) {
  if (described.textContent) described.textContent = '';
  if (program) program.input(encoder.encode(data));
  else if (!starting) start();
}
terminal.onData(typed);

const touch = new Touchkeys(document.getElementById('keys'), terminal, data => {
  if (program) sound.start();
  typed(data);
});
touch.onchange = () => {
  touch.layout();
  asked();
};
touch.layout();

// The message and prompt rows for a screen reader, and the touch row's keys, each time the
// program waits for a key: the screen is then the one the player answers.  Once xterm.js has
// taken in what the program wrote.
const message = document.getElementById('message');
const question = document.getElementById('question');
const described = document.getElementById('described');
function asked() {
  terminal.write('', () => {
    const rows = screenrows(terminal);
    const [said, asks] = spoken(rows);
    if (message.textContent !== said) message.textContent = said;
    if (question.textContent !== asks) question.textContent = asks;
    if (touch.on) touch.show(answers(rows));
  });
}

let starting = false;
async function start() {
  starting = true;
  terminal.reset();
  blinker.clear();
  const run = new Program(terminal, sound, () => finish(run));
  run.onwait = asked;
  program = run;
  if (test) {
    test.runs++;
    test.program = run;
  }
  try {
    const module = await compiled;
    run.module = await createDorvale({
      page: run,
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(module, imports).then(instance => receive(instance, module));
        return {};
      },
      // Standard output is the terminal's, after the game has given it back (a fatal error).
      print: text => {
        run.printed = true;
        terminal.write(text.replace(/\n/g, '\r\n') + '\r\n');
      },
      printErr: text => console.error(text),
      onAbort: reason => stopped(run, reason),
    });
    // The program has written its first screen: once xterm.js has shown it, WebGL, and the
    // service worker that keeps the page for the next visit without a network.
    if (!webgl) terminal.write('', () => requestAnimationFrame(() => setTimeout(() => {
      drawwithwebgl();
      keepoffline();
    }, 0)));
  } catch (reason) {
    if (reason instanceof LoadError) {
      program = null;
      run.over = true;
      window.dorvalefailed?.(reason.message);
    } else {
      stopped(run, reason);
    }
  } finally {
    starting = false;
  }
}

function keepoffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register('sw.js').catch(error => console.warn('Dorvale: no offline copy:', error));
}

// The program has given the terminal back (Quit, or the interrupt key): nothing of it runs any
// more, and the next key starts a new one.
function finish(run) {
  if (program !== run) return;
  program = null;
  sound.close();
  blinker.clear();
  // Quit puts back the blank screen the program started on; the interrupt key leaves the board
  // behind, so that is cleared the same way.  What the program printed on its way out (a fatal
  // error) stays to be read.
  if (!run.printed) terminal.write('\x1b[0m\x1b[H\x1b[2J');
  terminal.write(`\r\n\x1b[0m${CLOSING} `);
  asked();
}

function stopped(run, reason) {
  if (program !== run) return;
  run.over = true;
  console.error('Dorvale stopped:', reason);
  program = null;
  sound.close();
  terminal.write(`\x1b[0m\r\n\r\nDorvale stopped (${reason}).  Press any key to start it again. `);
  asked();
}

// exit() (after the interrupt key or a fatal error) ends the program by throwing Emscripten's
// ExitStatus out of the promise the program was waiting in: the end of a run, not a fault.
window.addEventListener('unhandledrejection', event => {
  if (event.reason?.name !== 'ExitStatus') return;
  event.preventDefault();
  if (program && !program.over) program.ended();
});

// The position in words from the game (game/describe.cpp), read out with its message and
// question (and there to read again after Shift-Tab); before the game has one, as at the
// start-up question, the screen's own words.
function describeposition() {
  const module = program?.module;
  const text = module ? module.UTF8ToString(module._dorvale_describe()) : '';
  described.textContent = text || screenwords(screenrows(terminal));
}
document.addEventListener('keydown', event => {
  if (!describekey(event) || event.target === terminal.textarea) return;
  event.preventDefault();
  describeposition();
});

// A page hidden may never be shown again (the tab closed, the browser ended): what the game has
// written goes on to the browser's storage now.
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') program?.sync();
});
window.addEventListener('pagehide', () => program?.sync());

// The keys go to the game wherever the page is clicked or comes back to.
function focus() {
  terminal.focus();
}
window.addEventListener('focus', focus);
document.addEventListener('mousedown', event => {
  // A click is a gesture too: the sound may start with it as with a key (but not for the
  // closing line, where nothing is to sound).
  if (program) sound.start();
  if (terminal.element.contains(event.target)) return;
  event.preventDefault();   // a click beside the board leaves the keys with the game
  focus();
});

// A window being dragged to a new size sends many resizes: one fit a frame.
let refit = 0;
window.addEventListener('resize', () => {
  if (!refit) refit = requestAnimationFrame(() => { refit = 0; touch.layout(); });
});
focus();
start();
