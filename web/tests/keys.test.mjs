// Every key the game reads arrives from xterm.js as getkey's code, the browser's own use of
// the keys it would keep is stopped, and on the command menu Shift-F1 and Alt-O do what they
// do in a terminal.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { expect, open, press, samescreen, shows, waitpage, waitscreen } from './harness.mjs';

let session;
before(async () => {
  session = await open();
  await waitscreen(session, shows('Do you want to read'), 'the manual question');
});
after(async () => { await session?.close(); });

// getkey's codes of the keys the game reads: letters (Y and N answer the manual question, so
// not those), digits, Enter, Backspace, Esc, the cursor keys, PgUp and PgDn, F1 to F10 in all
// four shift states, Alt with every letter.
function keycodes() {
  const codes = [];
  for (const c of 'abcdefghijklmopqrstuvwxzABCDEFGHIJKLMOPQRSTUVWXZ0123456789') codes.push(c.charCodeAt(0));
  codes.push(13, 8, 27, 0xC8, 0xD0, 0xCB, 0xCD, 0xC7, 0xCF, 0xC9, 0xD1, 0xD2, 0xD3);
  for (const f1 of [0xBB, 0xD4, 0xDE, 0xE8]) for (let i = 0; i < 10; i++) codes.push(f1 + i);
  for (const [first, letters] of [[0x10, 'qwertyuiop'], [0x1E, 'asdfghjkl'], [0x2C, 'zxcvbnm']])
    for (let i = 0; i < letters.length; i++) codes.push(0x80 + first + i);
  return codes;
}

test('every key the game reads arrives as its PC code', async () => {
  const codes = keycodes();
  // Whether anyone stopped the browser's own use of a key: the event, looked at once its
  // dispatch is over.
  await session.page.evaluate(() => {
    window.keydowns = [];
    window.addEventListener('keydown', event => window.keydowns.push(event), true);
  });
  for (const code of codes) await press(session.page, code);
  const got = await waitpage(session, n => window.dorvaleTest.keys.length >= n && window.dorvaleTest.keys,
                             'every key decoded', 20000, codes.length);
  assert.deepEqual(got.map(c => c.toString(16)), codes.map(c => c.toString(16)));
  // The manual question ignores them all.
  await waitscreen(session, s => samescreen(s, expect([''])), 'the manual question, unchanged');

  const kept = await session.page.evaluate(() => window.keydowns
    .filter(e => /^F\d+$/.test(e.key) || (e.altKey && e.key !== 'Alt'))
    .filter(e => !e.defaultPrevented)
    .map(e => `${e.altKey ? 'Alt-' : ''}${e.ctrlKey ? 'Ctrl-' : ''}${e.shiftKey ? 'Shift-' : ''}${e.key}`));
  assert.deepEqual(kept, [], 'keys left to the browser');
});

// The keys the game does not read do what they do in any page.  Pressed here they would reload
// the page or open the developer tools, so a listener that runs once the page has handled the
// event notes whether the page stopped it, and then stops it itself.
test('the keys the game does not read are the browser\'s', async () => {
  const page = session.page;
  await page.evaluate(() => {
    window.handled = [];
    window.stopkeys = event => {
      const mods = [event.ctrlKey && 'Ctrl', event.altKey && 'Alt', event.shiftKey && 'Shift'];
      window.handled.push({ type: event.type, key: event.key.length === 1 ? event.key.toUpperCase() : event.key,
                            mods: mods.filter(Boolean).join('-'), prevented: event.defaultPrevented });
      event.preventDefault();
    };
    for (const type of ['keydown', 'keyup']) window.addEventListener(type, window.stopkeys);
  });
  const before = await page.evaluate(() => window.dorvaleTest.keys.length);
  const BROWSERS = [['F11'], ['F12'], ['Alt', 'ArrowLeft'], ['Alt', 'ArrowRight'], ['Control', 'r'],
                    ['Control', 'l'], ['Control', 'p'], ['Control', 's'], ['Control', 'v'],
                    ['Shift', 'Tab'], ['Control', 'Shift', 'c']];
  for (const chord of BROWSERS) {
    for (const k of chord) await page.keyboard.down(k);
    for (const k of [...chord].reverse()) await page.keyboard.up(k);
  }
  // A key of the game's after them: when it is decoded, the ones before it have been handled.
  await page.keyboard.press('F7');
  await waitpage(session, n => window.dorvaleTest.keys.length > n, 'the F7 after them', 10000, before);
  const keys = await page.evaluate(() => window.dorvaleTest.keys);
  assert.deepEqual(keys.slice(before), [0xC1], 'only the F7 reached the game');
  const handled = await page.evaluate(() => {
    for (const type of ['keydown', 'keyup']) window.removeEventListener(type, window.stopkeys);
    return window.handled;
  });
  const stopped = handled.filter(e => e.type === 'keydown' && e.prevented &&
                                      !['Control', 'Alt', 'Shift'].includes(e.key) && e.key !== 'F7');
  // Ctrl-Shift-C is the page's copy key; with nothing selected it does nothing at all.
  assert.deepEqual(stopped.map(e => `${e.mods}-${e.key}`), ['Ctrl-Shift-C']);
  // Alt let go alone opens no menu bar.
  assert.ok(handled.some(e => e.type === 'keyup' && e.key === 'Alt' && e.prevented), 'Alt\'s release reached the browser');
  await waitscreen(session, s => samescreen(s, expect([''])), 'the manual question, unchanged');
});

test('Shift-F1 and Alt-O on the command menu act as in a terminal', async () => {
  const steps = [
    ['n', null],                 // to the command menu
    ['n <S-F1>', 0xD4],          // Use dice, from the first line: nothing shows yet
    ['n <S-F1> <0x98>', 0x98],   // Alt-O is no command there: the second line, "Use my dice"
    ['n <S-F1> <0x98> <0x98>', 0x98], // on the second line Alt-O is raised to F1: Play
  ];
  for (const [script, code] of steps) {
    if (code === null) await session.page.keyboard.press('n');
    else await press(session.page, code);
    const expected = expect([script]);
    await waitscreen(session, s => samescreen(s, expected), `the headless screen after ${script}`);
  }
  assert.match(expect(['n <S-F1> <0x98>']).rows[23], /Use my dice/);
  assert.deepEqual(session.errors, []);
});

test('a key the move entry refuses rings the bell, as in a terminal', async () => {
  // On from the story (typed dice, from Shift-F1): DRAVELIN, the player first, a roll of 3-1.
  for (const k of ['x', 'd', 'm', ' ', '3', '1', 'y']) await session.page.keyboard.press(k);
  const before = expect(['n <S-F1> <0x98> <0x98> x d m <Space> 31y']);
  await waitscreen(session, s => samescreen(s, before), 'the first move\'s question');
  const bells = await session.page.evaluate(() => window.dorvaleTest.bells);
  await session.page.keyboard.press('F7');
  const after = expect(['n <S-F1> <0x98> <0x98> x d m <Space> 31y <F7>']);
  assert.equal(after.bells, before.bells + 1);
  await waitpage(session, n => window.dorvaleTest.bells === n, 'the bell', 10000, bells + 1);
  await waitscreen(session, s => samescreen(s, after), 'the question, unchanged');
});
