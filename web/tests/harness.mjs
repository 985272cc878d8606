// The browser tests' machinery: the page served from a folder by a small HTTP server of the
// test's own on the loopback address, Debian's Chromium headless through puppeteer-core, the
// screen read back from xterm.js's buffer, and keys pressed as a person presses them.
//
// DORVALE_WEB_PAGE names the page's folder (a browser build's page/), DORVALE_WEBEXPECT the
// webexpect tool of a native build (what the headless machine shows and plays, to compare
// with), DORVALE_SOURCE_DIR the source folder; DORVALE_CHROMIUM the browser, when it is not
// `chromium` on the PATH.  ctest sets all but the last (tests/CMakeLists.txt).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.png': 'image/png', '.json': 'application/json',
};

export function pagefolder() {
  const dir = process.env.DORVALE_WEB_PAGE;
  if (!dir || !fs.existsSync(path.join(dir, 'index.html')))
    throw new Error('DORVALE_WEB_PAGE must name a built page folder (build-web/page)');
  return dir;
}

// Serves `dir` on 127.0.0.1 at `port`, or one the system picks; resolves to the server and its
// address.
// `misserve(name)` may make a server that is set up wrong: a status for the file instead of
// it, its Content-Type, or another file of the folder in its place (`as`).
export function serve(dir, misserve = () => ({}), port = 0) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const asked = path.resolve(dir, '.' + (name === '/' ? '/index.html' : name));
    const wrong = misserve(path.basename(asked));
    const file = wrong.as ? path.resolve(dir, wrong.as) : asked;
    if (wrong.status || !file.startsWith(path.resolve(dir) + path.sep) || !fs.existsSync(file) ||
        fs.statSync(file).isDirectory()) {
      response.writeHead(wrong.status || 404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': wrong.type || TYPES[path.extname(file)] || 'application/octet-stream',
                              'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

export function chromiumpath() {
  if (process.env.DORVALE_CHROMIUM) return process.env.DORVALE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch { /* not this one */ }
  }
  throw new Error('no chromium on the PATH; set DORVALE_CHROMIUM');
}

// A fresh profile each time, and nothing that reaches for the network.
export async function launch(extra = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dorvale-chromium-'));
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`,
                // Without a GPU WebGL is the software one, which Chromium wants asked for.
                '--enable-unsafe-swiftshader', ...extra];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumpath(), headless: true, args,
                                           defaultViewport: { width: 1280, height: 800 } });
  return {
    browser,
    async close() {
      await browser.close().catch(() => {});
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The page in test mode, with everything to close afterwards.
export async function open({ query = '?test', viewport, args = [] } = {}) {
  const { server, url } = await serve(pagefolder());
  let chromium;
  try {
    chromium = await launch(args);
    const page = await chromium.browser.newPage();
    if (viewport) await page.setViewport(viewport);
    const errors = [];
    page.on('pageerror', error => errors.push(String(error)));
    page.on('console', message => {
      // The software WebGL's remarks are the machine's, not the page's.
      if (message.type() === 'error' && !/WebGL|GL Driver/.test(message.text()))
        errors.push(`console: ${message.text()}`);
    });
    await page.goto(url + query);
    return {
      page, url, errors, server,
      async close() {
        await chromium.close();
        await new Promise(resolve => server.close(resolve));
      },
    };
  } catch (error) {
    await chromium?.close();
    server.close();
    throw error;
  }
}

// The screen as xterm.js holds it: 25 rows of 80 characters, and each cell's look.
export function readscreen(page) {
  return page.evaluate(() => {
    const terminal = window.dorvaleTest?.terminal;
    if (!terminal) return { rows: [], cells: [], cursor: null };
    const buffer = terminal.buffer.active;
    const cell = buffer.getNullCell();
    const rows = [], cells = [];
    for (let y = 0; y < terminal.rows; y++) {
      const line = buffer.getLine(buffer.viewportY + y);
      let text = '';
      for (let x = 0; x < terminal.cols; x++) {
        line.getCell(x, cell);
        const ch = cell.getChars() || ' ';
        text += ch;
        cells.push({
          ch,
          fg: cell.isFgDefault() ? -1 : cell.getFgColor(),
          bg: cell.isBgDefault() ? -1 : cell.getBgColor(),
          bold: !!cell.isBold(), blink: !!cell.isBlink(),
          underline: !!cell.isUnderline(), inverse: !!cell.isInverse(),
        });
      }
      rows.push(text);
    }
    return { rows, cells, cursor: { row: buffer.cursorY, col: buffer.cursorX } };
  });
}

// Waits until `check(screen)` finds nothing wrong ('') with the screen the page shows; fails
// with what it found wrong last.
export async function waitscreen(session, check, what, timeoutms = 30000) {
  const until = Date.now() + timeoutms;
  for (;;) {
    const screen = await readscreen(session.page);
    const wrong = screen.rows.length ? check(screen) : 'the page has no terminal';
    if (!wrong) return screen;
    if (Date.now() > until)
      throw new Error(`the page never showed ${what}: ${wrong}\nit shows:\n${screen.rows.join('\n')}` +
                      (session.errors.length ? `\nerrors in the page:\n${session.errors.join('\n')}` : ''));
    await new Promise(resolve => setTimeout(resolve, 50));
  }
}

// Waits until `probe()`, run in the page, returns something true; resolves to it.
export async function waitpage(session, probe, what, timeoutms = 30000, arg = null) {
  const until = Date.now() + timeoutms;
  for (;;) {
    const value = await session.page.evaluate(probe, arg);
    if (value) return value;
    if (Date.now() > until) throw new Error(`the page never reached ${what}`);
    await new Promise(resolve => setTimeout(resolve, 50));
  }
}

export const shows = text => screen =>
  screen.rows.some(row => row.includes(text)) ? '' : `no row shows "${text}"`;

// The first cell where the page's screen differs from the headless one (webexpect's), or ''.
export function samescreen(screen, expected) {
  const LOOK = ['fg', 'bg', 'bold', 'blink', 'underline', 'inverse'];
  for (let i = 0; i < expected.cells.length; i++) {
    const got = screen.cells[i], want = expected.cells[i];
    const where = `row ${Math.floor(i / 80)}, column ${i % 80}`;
    if (!got) return `${where}: missing`;
    if (got.ch !== want.ch) return `${where}: "${got.ch}" where the headless screen has "${want.ch}"`;
    for (const k of LOOK)
      if (got[k] !== want[k]) return `${where} ("${want.ch}"): ${k} ${got[k]} where the headless screen has ${want[k]}`;
  }
  if (expected.cursor.shown && (screen.cursor.row !== expected.cursor.row || screen.cursor.col !== expected.cursor.col))
    return `the cursor is at ${screen.cursor.row},${screen.cursor.col}, not ${expected.cursor.row},${expected.cursor.col}`;
  return '';
}

// What the headless machine shows and plays for these scripts (see tests/web/webexpect.cpp):
// file names (from the source folder) and, in a list of one, script text.
export function expect(...scripts) {
  const tool = process.env.DORVALE_WEBEXPECT;
  if (!tool) throw new Error('DORVALE_WEBEXPECT must name the webexpect tool of a native build');
  const source = process.env.DORVALE_SOURCE_DIR || process.cwd();
  // From the source folder, where the manual is found by the name the page finds it by.
  const args = [];
  for (const s of scripts) args.push(...(Array.isArray(s) ? ['-e', s[0]] : [s]));
  const expected = JSON.parse(execFileSync(tool, args, { cwd: source, encoding: 'utf8', maxBuffer: 1 << 28 }));
  expected.rows.forEach((row, r) => Array.from(row).forEach((ch, c) => { expected.cells[r * 80 + c].ch = ch; }));
  expected.unwave = () => {
    const out = [];
    for (const [value, count] of expected.wave) for (let i = 0; i < count; i++) out.push(value);
    return out;
  };
  return expected;
}

// Presses one of getkey's codes as the key a person would press for it.
const FKEYS = [0xBB, 0xD4, 0xDE, 0xE8];        // F1 plain, Shift, Ctrl, Alt
const MODS = [[], ['Shift'], ['Control'], ['Alt']];
const NAMED = { 13: 'Enter', 27: 'Escape', 8: 'Backspace', 9: 'Tab', 32: ' ',
                0xC7: 'Home', 0xC8: 'ArrowUp', 0xC9: 'PageUp', 0xCB: 'ArrowLeft',
                0xCD: 'ArrowRight', 0xCF: 'End', 0xD0: 'ArrowDown', 0xD1: 'PageDown',
                0xD2: 'Insert', 0xD3: 'Delete' };
const ALTROWS = [[0x10, 'qwertyuiop'], [0x1E, 'asdfghjkl'], [0x2C, 'zxcvbnm']];

export function keyof(code) {
  if (NAMED[code]) return { key: NAMED[code], mods: [] };
  for (let g = 0; g < 4; g++)
    if (code >= FKEYS[g] && code < FKEYS[g] + 10) return { key: `F${code - FKEYS[g] + 1}`, mods: MODS[g] };
  for (const [first, letters] of ALTROWS)
    if (code >= 0x80 + first && code < 0x80 + first + letters.length)
      return { key: letters[code - 0x80 - first], mods: ['Alt'] };
  if (code > 32 && code < 127) return { key: String.fromCharCode(code), mods: [] };
  throw new Error(`no key gives code ${code}`);
}

export async function press(page, code) {
  const { key, mods } = keyof(code);
  for (const m of mods) await page.keyboard.down(m);
  await page.keyboard.press(key);
  for (const m of [...mods].reverse()) await page.keyboard.up(m);
}

// Until the program waits for input with all that was typed taken, as a person types at a
// prompt: it keeps no more than 15 keys typed ahead, as the PC's keyboard did, and drops the
// rest.
async function whenwaiting(page) {
  const until = Date.now() + 60000;
  while (!await page.evaluate(() => window.dorvaleTest.waiting())) {
    if (Date.now() > until) throw new Error('the program never waited for the next key');
    await new Promise(resolve => setTimeout(resolve, 10));
  }
}

export async function typekeys(page, codes) {
  for (const code of codes) {
    await whenwaiting(page);
    await press(page, code);
  }
}

// Clicks the left button over a cell of the terminal, as a person clicks it: the pointer moved
// to the middle of the cell, pressed and let go.  xterm.js reports it, when asked to.
export async function clickcell(page, col, row) {
  const box = await page.evaluate(() => {
    const r = window.dorvaleTest.terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const { cols, rows } = await page.evaluate(() => ({ cols: window.dorvaleTest.terminal.cols,
                                                       rows: window.dorvaleTest.terminal.rows }));
  await page.mouse.click(box.left + (col + 0.5) * box.width / cols,
                         box.top + (row + 0.5) * box.height / rows);
}

// webexpect's inputs in order: a key's code pressed, a [column, row] clicked.
export async function give(page, inputs) {
  for (const input of inputs) {
    await whenwaiting(page);
    if (Array.isArray(input)) await clickcell(page, input[0], input[1]);
    else await press(page, input);
  }
}
