// Quit (and the interrupt key) end the program: the page shows its closing line, nothing of
// the program is left running in the tab, and the next key starts a new game from the start.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { expect, open, samescreen, shows, waitpage, waitscreen } from './harness.mjs';

const CLOSING = 'Dorvale has ended.  Press any key to play again.';

let session;
before(async () => {
  session = await open();
  await waitscreen(session, shows('Do you want to read'), 'the manual question');
});
after(async () => { await session?.close(); });

// Nothing pending: no timer, no animation frame, no sound node, no audio clock, no animation.
async function stillrunning() {
  return session.page.evaluate(() => {
    const r = window.dorvaleTest.running();
    r.animations = document.getAnimations().length;
    return r;
  });
}
const IDLE = { timers: 0, frames: 0, sources: 0, audio: 'none', animations: 0 };

async function settled() {
  return waitpage(session, idle => {
    const r = window.dorvaleTest.running();
    r.animations = document.getAnimations().length;
    return JSON.stringify(r) === idle;
  }, 'a tab with nothing running', 10000, JSON.stringify(IDLE)).catch(async () => stillrunning());
}

test('Quit shows the closing line and leaves nothing running', async () => {
  const keyboard = session.page.keyboard;
  // Into a game that owns the cube (its corner blinks) and hears its jingles, then out.
  for (const k of 'nUPxdmD') await keyboard.press(k);
  await waitscreen(session, shows('I accept the cube'), 'the accepted double');
  await keyboard.press('Escape');
  await waitscreen(session, shows('Select:'), 'the command menu');
  await keyboard.press('q');
  const screen = await waitscreen(session, shows(CLOSING), 'the closing line');
  assert.equal(screen.rows.filter(r => r.trim()).length, 1, 'the game\'s screen is put back');
  assert.deepEqual(await settled(), true);
  assert.deepEqual(await session.page.evaluate(() => [window.dorvaleTest.runs, window.dorvaleTest.ended]), [1, 1]);
});

test('the next key starts a new game with everything at its start', async () => {
  const keyboard = session.page.keyboard;
  await keyboard.press('x');    // only starts the new game; the question is not answered by it
  await waitscreen(session, s => samescreen(s, expect([''])), 'the manual question again');
  // The first run had switched to typed dice; this one names "your" dice again.
  await keyboard.press('n');
  await keyboard.press('w');
  const fresh = expect(['n w']);
  assert.match(fresh.rows[23], /Use your dice/);
  await waitscreen(session, s => samescreen(s, fresh), 'the second menu line of a fresh game');
  assert.equal(await session.page.evaluate(() => window.dorvaleTest.runs), 2);
});

test('with Tone off the audio clock rests, and keys do not wake it', async () => {
  const keyboard = session.page.keyboard;
  await keyboard.press('t');
  await waitpage(session, () => window.dorvaleTest.running().audio === 'suspended', 'an audio clock at rest');
  await keyboard.press('w');
  await waitscreen(session, s => samescreen(s, expect(['n w t w'])), 'the first menu line, silently');
  const running = await session.page.evaluate(() => window.dorvaleTest.running());
  assert.deepEqual({ ...running, timers: undefined }, { timers: undefined, frames: 0, sources: 0, audio: 'suspended' });
  assert.ok(running.timers <= 1, 'no timer but the key wait\'s');
});

// A key wait that polled (a timer every few milliseconds to look for a key) would pass every
// screen above: only the timers it leaves firing show it.
test('nothing fires while the game waits at the menu', async () => {
  await waitscreen(session, shows('Select:'), 'the command menu');
  // What the last screen set going has run out (a poll never would).
  await waitpage(session, () => {
    const r = window.dorvaleTest.running();
    return r.timers === 0 && r.frames === 0;
  }, 'no timer or frame pending', 10000);
  const before = await session.page.evaluate(() => window.dorvaleTest.fired);
  await new Promise(resolve => setTimeout(resolve, 3000));
  const fired = await session.page.evaluate(() => window.dorvaleTest.fired);
  assert.equal(fired - before, 0, 'timers or animation frames ran while the game waited for a key');
  // And the wait still ends at once on a key.
  await session.page.keyboard.press('w');
  await waitscreen(session, shows('Use your dice'), 'the second menu line');
  await session.page.keyboard.press('Escape');
  await waitscreen(session, shows('Play, Arrange'), 'the first menu line');
});

test('the interrupt key ends the program the same way, on a cleared screen', async () => {
  const keyboard = session.page.keyboard;
  // At the roll prompt of a game, with the board on the screen.
  for (const k of 'UPxdm') await keyboard.press(k);
  await waitscreen(session, s => samescreen(s, expect(['n w t w U P x d m'])), 'the roll prompt');
  await keyboard.down('Control');
  await keyboard.press('c');
  await keyboard.up('Control');
  const screen = await waitscreen(session, shows(CLOSING), 'the closing line after Ctrl-C');
  assert.deepEqual(screen.rows.map((row, i) => [i, row.trim()]).filter(([, row]) => row),
                   [[1, CLOSING]], 'the board is left on the screen');
  assert.deepEqual(await settled(), true);
  assert.deepEqual(session.errors, []);
});
