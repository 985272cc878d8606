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

test('the interrupt key ends the program the same way', async () => {
  const keyboard = session.page.keyboard;
  await keyboard.down('Control');
  await keyboard.press('c');
  await keyboard.up('Control');
  await waitscreen(session, shows(CLOSING), 'the closing line after Ctrl-C');
  assert.deepEqual(await settled(), true);
  assert.deepEqual(session.errors, []);
});
