// On a touch screen: the row of keys offers what each question takes, the board and the row
// fill the screen in portrait and in landscape with keys a thumb can hit, and a whole game is
// played by taps alone on a 390x844 phone screen, ending on the headless machine's screen.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { answers, QUESTIONROW as QUESTION } from '../questions.js';
import { expect, open, readscreen, samescreen, shows, waitpage, waitscreen } from './harness.mjs';

// The keys offered at each question, from the headless machine's screens for the same keys.
const MENU = 'P A N R S H U O X T C Z M Q';
const LINE = '1 2 3 4 5 6 7 8 9 0 Bar Home Hint ⌫ Enter Esc';
const ASKED = [
  ['', 'the manual question', 'Y N'],
  ['y', 'the manual', 'PgUp Next Esc'],
  ['n', 'the command menu', MENU],
  ['n <Space>', 'the second menu line', MENU + ' Esc'],
  ['n x', 'the menu in Xpert mode', MENU + ' Esc'],
  ['n H', 'the colour screen', '← ↑ ↓ → F1 F2 F9 F10 Esc'],
  ['n P', 'the story', 'Go on'],
  ['n P x', 'the choice of opponent', 'N D K'],
  ['n P x d', 'the opening move', LINE],
  ['n U P x d', 'whose turn it is', 'M Y'],
  ['n U P x d m', 'the roll prompt with the player\'s dice', 'Roll D Q Esc'],
  ['n U P x d m <Esc> U P m', 'the roll prompt with the computer\'s dice', 'Roll P D Q Esc'],
  ['n U P x d m <Space>', 'the first die', '1 2 3 4 5 6 Esc'],
  ['n U P x d m <Space> 3', 'the second die', '1 2 3 4 5 6 Esc'],
  ['n U P x d m <Space> 31', 'the dice confirmed', 'Y N Esc'],
  ['n U P x d m <Space> 31y', 'the move\'s first point', LINE],
  ['n U P x d m <Space> 31y 8<Enter>', 'the move\'s second point', LINE],
  ['n U P x d m <Space> 31y 8<Enter>5<Enter>6<Enter>5<Enter>', 'the turn confirmed', 'Y N Esc'],
  ['n A', 'arrange mode', LINE],
  ['n m', 'the length of a match', '1 2 3 4 5 6 7 8 9 0 ⌫ Enter Esc'],
];

test('each question gets the keys that answer it', () => {
  for (const [script, what, keys] of ASKED) {
    const screen = expect([script]);
    assert.equal(screen.ended, 'waiting for a key', `${what}: ${script}`);
    assert.equal(answers(screen.rows).map(k => k.label).join(' '), keys, `${what} (${script}):\n${screen.rows.join('\n')}`);
  }
});

// iPhone 12's screen, in CSS pixels, at its pixel ratio.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

describe('on a phone', () => {
  let session;
  before(async () => {
    session = await open({ viewport: PHONE });
    await waitscreen(session, shows('Do you want to read'), 'the manual question');
  });
  after(async () => { await session?.close(); });

  // Where the board and the keys are.
  const geometry = () => session.page.evaluate(() => {
    const box = e => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; };
    return {
      board: box(window.dorvaleTest.terminal.element.querySelector('.xterm-screen')),
      row: box(document.getElementById('keys')),
      keys: [...document.querySelectorAll('#keys button')].map(b => ({ label: b.textContent, ...box(b) })),
      width: window.innerWidth, height: window.innerHeight,
      inputmode: window.dorvaleTest.terminal.textarea.getAttribute('inputmode'),
    };
  });
  const area = b => Math.max(0, b.right - b.left) * Math.max(0, b.bottom - b.top);

  test('the board and the row fill the screen, in portrait and in landscape', async () => {
    for (const [width, height] of [[390, 844], [844, 390], [390, 844]]) {
      await session.page.setViewport({ ...PHONE, width, height });
      await waitpage(session, ([w, h]) => window.innerWidth === w && window.innerHeight === h &&
        document.querySelectorAll('#keys button').length === 2, `the page at ${width}x${height}`, 10000, [width, height]);
      // The refit comes with the next frame after the resize: the geometry once it holds still.
      let g = await geometry(), last;
      for (let tries = 0; tries < 40 && JSON.stringify(g) !== JSON.stringify(last); tries++) {
        await new Promise(resolve => setTimeout(resolve, 100));
        [last, g] = [g, await geometry()];
      }
      const where = `at ${width}x${height}`;
      assert.deepEqual(g.keys.map(k => k.label), ['YYes', 'NNo'], where);
      const inside = b => b.left >= 0 && b.top >= 0 && b.right <= width + 0.5 && b.bottom <= height + 0.5;
      assert.ok(inside(g.board) && inside(g.row), `${where} something runs out of the window: ${JSON.stringify(g)}`);
      const apart = g.board.bottom <= g.row.top + 0.5 || g.board.right <= g.row.left + 0.5;
      assert.ok(apart, `${where} the keys cover the board: ${JSON.stringify(g)}`);
      const filled = (area(g.board) + area(g.row)) / (width * height);
      assert.ok(filled > 0.9, `${where} the board and the keys fill ${Math.round(filled * 100)}% of the screen`);
      for (const k of g.keys)
        assert.ok(k.right - k.left >= 44 && k.bottom - k.top >= 44, `${where} the key ${k.label} is too small: ${JSON.stringify(k)}`);
      assert.equal(g.inputmode, 'none', 'a tap on the board would bring up the soft keyboard');
    }
  });

  // Taps a key of the row, once the game waits for it: as a person taps what the question shows.
  async function tapkey(data) {
    const box = await waitpage(session, data => {
      if (!window.dorvaleTest.waiting()) return null;
      const button = [...document.querySelectorAll('#keys button')].find(b => b.dataset.key === data);
      if (!button) return null;
      const r = button.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2, width: r.width, height: r.height };
    }, `a key that sends ${JSON.stringify(data)}`, 30000, data).catch(async error => {
      const screen = await readscreen(session.page);
      const keys = await session.page.evaluate(() => [...document.querySelectorAll('#keys button')].map(b => b.textContent));
      throw new Error(`${error.message}; the row has ${keys.join(' ')}; the screen:\n${screen.rows.join('\n')}`);
    });
    assert.ok(box.width >= 44 && box.height >= 44, `the key for ${JSON.stringify(data)} is ${box.width}x${box.height}`);
    await session.page.touchscreen.tap(box.x, box.y);
  }

  async function tapcell(col, row) {
    const box = await session.page.evaluate(() => {
      const r = window.dorvaleTest.terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    await session.page.touchscreen.tap(box.left + (col + 0.5) * box.width / 80, box.top + (row + 0.5) * box.height / 25);
  }

  // What a key of the script sends from the row: its character, Esc its byte.
  const KEYDATA = { 27: '\x1b', 13: '\r', 32: ' ' };
  const keydata = code => KEYDATA[code] ?? String.fromCharCode(code).toLowerCase();

  test('a whole game played by taps alone, and the end of it left by a tap', async () => {
    // The game of tests/replay/wholegame-clicked.keys: moves by taps on the board, the typed
    // dice and the answers by the row; then Esc at "Hit ESC to resume play".
    const played = expect(['n'], 'tests/replay/wholegame-clicked.keys');
    assert.match(played.rows[QUESTION], /Hit ESC to resume play/);
    const done = expect(['n'], 'tests/replay/wholegame-clicked.keys', ['<Esc>']);
    let taps = 0;
    for (const input of done.inputs) {
      if (Array.isArray(input)) {
        await waitpage(session, () => window.dorvaleTest.waiting(), 'the game waiting for a tap', 30000);
        await tapcell(input[0], input[1]);
      } else {
        await tapkey(keydata(input));
      }
      taps++;
      if (taps === done.inputs.length - 1)
        await waitscreen(session, s => samescreen(s, played), 'the end of the game', 60000);
    }
    await waitscreen(session, s => samescreen(s, done), 'the command menu after the game', 60000);
    assert.match((await readscreen(session.page)).rows[0], /SCORE: {2}You 1, Me 0/);
    // Every input was one tap (node web/bench.mjs taps counts them), and no key came from
    // anywhere else.
    const keys = await session.page.evaluate(() => window.dorvaleTest.keys);
    assert.deepEqual(keys.map(c => String.fromCharCode(c).toUpperCase()), done.keys.map(c => String.fromCharCode(c).toUpperCase()));
    assert.deepEqual(session.errors, []);
  });
});
