// Clicks in the page: xterm.js reports them once the game asks, the shared key decoder turns
// them into clicks and never into keys, and a move played by clicks ends on the headless
// machine's screen for the same clicks.  After Quit no report mode is left on.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { expect, give, open, readscreen, samescreen, shows, waitpage, waitscreen } from './harness.mjs';

// The first turn of the whole game by clicks (tests/replay/wholegame-clicked.keys): a persona
// and the typed dice by the menu's words, the roll by a click, and 4-4 moved by clicking the
// points, then "All ok?" answered by a click on its Y.
const MOVE = `U <click 14 23> <click 40 12> <click 61 24>
<click 11 23>
<click 20 11> 44y <click 69 6><click 49 6> <click 69 6><click 49 6> <click 49 6><click 24 6> <click 49 6><click 24 6>`;
const OK = '<click 14 23>';

let session;
before(async () => {
  session = await open();
  await waitscreen(session, shows('Do you want to read'), 'the manual question');
});
after(async () => { await session?.close(); });

const trackingmode = () => session.page.evaluate(() => window.dorvaleTest.terminal.modes.mouseTrackingMode);

test('a move entered by clicks is the headless machine\'s move', async () => {
  // Presses and releases, reported in the SGR form.
  assert.equal(await trackingmode(), 'vt200');
  const moved = expect(['n'], [MOVE]);
  assert.ok(moved.inputs.length - moved.keys.length >= 10, 'the script clicks');
  assert.match(moved.rows[22] + moved.rows[23], /All ok\?/);
  await give(session.page, moved.inputs);
  await waitscreen(session, s => samescreen(s, moved), 'the headless screen after the clicked move', 60000);

  const done = expect(['n'], [MOVE + ' ' + OK]);
  await give(session.page, done.inputs.slice(moved.inputs.length));
  await waitscreen(session, s => samescreen(s, done), 'the headless screen after the clicked Y', 60000);
  // The keys that reached the game are only those typed: no click came out as key bytes.
  await waitpage(session, n => window.dorvaleTest.keys.length >= n, 'every key read', 10000, done.keys.length);
  assert.deepEqual(await session.page.evaluate(() => window.dorvaleTest.keys), done.keys);
  assert.deepEqual(session.errors, []);
});

// The terminal's own selection is still there with Shift: dragged over the score, it selects
// the text and the game sees no click.
test('Shift with the mouse selects text instead of clicking', async () => {
  const page = session.page;
  const before = await readscreen(page);
  const row = before.rows[0], from = row.indexOf('SCORE');
  assert.ok(from >= 0, 'no score on the top row');
  const box = await page.evaluate(() => {
    const r = window.dorvaleTest.terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
    return { left: r.left, top: r.top, cw: r.width / 80, ch: r.height / 25 };
  });
  // From the left of the S to the right of the E: a cell is taken once the pointer is past
  // its middle.
  const at = col => [box.left + col * box.cw, box.top + 0.5 * box.ch];
  await page.keyboard.down('Shift');
  await page.mouse.move(...at(from + 0.1));
  await page.mouse.down();
  await page.mouse.move(...at(from + 4.9), { steps: 5 });
  await page.mouse.up();
  await page.keyboard.up('Shift');
  assert.equal(await page.evaluate(() => window.dorvaleTest.terminal.getSelection()), 'SCORE');
  await new Promise(resolve => setTimeout(resolve, 300));
  assert.equal(samescreen(await readscreen(page), { ...before, cursor: { shown: false } }), '');
});

// Ctrl-C (or Ctrl-Shift-C) with a selection copies it to the clipboard as a terminal's window
// does, and the game goes on: no interrupt reaches it.
test('Ctrl-C copies the selection and the game goes on', async () => {
  const page = session.page;
  await page.browserContext().overridePermissions(session.url, ['clipboard-read', 'clipboard-sanitized-write']);
  const keysbefore = await page.evaluate(() => window.dorvaleTest.keys.length);
  const screen = await readscreen(page);
  for (const chord of [['Control', 'c'], ['Control', 'Shift', 'c']]) {
    await page.evaluate(() => navigator.clipboard.writeText(''));
    for (const k of chord) await page.keyboard.down(k);
    for (const k of [...chord].reverse()) await page.keyboard.up(k);
    const copied = await waitpage(session, () => navigator.clipboard.readText(), `the clipboard after ${chord.join('-')}`, 5000);
    assert.equal(copied, 'SCORE', chord.join('-'));
  }
  assert.deepEqual(await page.evaluate(() => window.dorvaleTest.copied), ['SCORE', 'SCORE']);
  await page.evaluate(() => window.dorvaleTest.terminal.clearSelection());
  // The game still waits at its question, and reads the next key.
  await new Promise(resolve => setTimeout(resolve, 300));
  assert.equal(samescreen(await readscreen(page), { ...screen, cursor: { shown: false } }), '');
  assert.deepEqual(await page.evaluate(() => [window.dorvaleTest.runs, window.dorvaleTest.ended]), [1, 0]);
  assert.equal(await page.evaluate(() => window.dorvaleTest.keys.length), keysbefore);
});

test('Quit leaves no report mode on, and the next game asks again', async () => {
  const keyboard = session.page.keyboard;
  await keyboard.press('Escape');
  await waitscreen(session, shows('Select:'), 'the command menu');
  await keyboard.press('q');
  await waitscreen(session, shows('Press any key to play again'), 'the closing line');
  assert.equal(await trackingmode(), 'none');
  await keyboard.press('x');
  await waitscreen(session, shows('Do you want to read'), 'the manual question again');
  assert.equal(await trackingmode(), 'vt200');
});
