// A whole game with typed dice, played by keys in the page, ends on the headless machine's
// screen cell for cell; and every jingle and chirp of it reached the audio clock as the native
// speaker's samples for the same calls, each sequence whole and waited out before the next.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { expect, open, samescreen, shows, typekeys, waitpage, waitscreen } from './harness.mjs';

// KORBUL from the opening, a double refused (the end of a game), a new game on the mirrored
// board; the manual question answered first.
const SCRIPT = [['n'], 'tests/replay/korbul-refused-double.keys'];

let session, expected, screen, audio;
before(async () => {
  expected = expect(...SCRIPT);
  session = await open();
  await waitscreen(session, shows('Do you want to read'), 'the manual question');
  await typekeys(session.page, expected.keys);
  screen = await waitscreen(session, s => samescreen(s, expected), 'the headless final screen', 180000);
  await waitpage(session, n => window.dorvaleTest.keys.length >= n, 'every key read', 10000,
                 expected.keys.length);
  audio = await session.page.evaluate(() => window.dorvaleTest.audio);
});
after(async () => { await session?.close(); });

test('the final screen and score are the headless ones', async () => {
  assert.equal(expected.ended, 'waiting for a key');
  assert.equal(expected.unread, 0);
  assert.equal(samescreen(screen, expected), '');
  assert.match(screen.rows[0], /SCORE: {2}You 1, Me 0/);
  assert.deepEqual(await session.page.evaluate(() => window.dorvaleTest.keys), expected.keys);
  assert.deepEqual(session.errors, []);
});

test('the tones scheduled are the native speaker\'s notes, whole sequences at a time', () => {
  const notes = expected.notes, wave = expected.unwave();
  assert.ok(audio.length > 10, `only ${audio.length} runs of sound were scheduled`);
  let covered = new Set(), previousend = -Infinity, previous = null;
  for (const run of audio) {
    assert.equal(run.rate, expected.rate);
    const first = notes[run.firstnote], last = notes[run.firstnote + run.notes - 1];
    assert.ok(first && last, `notes ${run.firstnote}+${run.notes} are not the game's`);
    const from = first.firstsample, to = last.firstsample + last.samples;
    assert.equal(run.samples.length, to - from, `the length of notes ${run.firstnote}+${run.notes}`);
    for (let i = 0; i < run.samples.length; i++)
      if (run.samples[i] !== wave[from + i])
        assert.fail(`notes ${run.firstnote}+${run.notes}: sample ${i} is ${run.samples[i]}, natively ${wave[from + i]}`);
    // Never on top of the one before on the audio clock; and handed over only once the game had
    // waited the one before out, by the page's clock.  The game counts a run's length from the
    // call of its first note, which comes a little before the run is handed over, hence the
    // slack; a game that did not wait would hand the next run over at once.
    assert.ok(run.when >= previousend - 1e-9, `notes ${run.firstnote} start before the run before has ended`);
    if (previous) {
      const length = previous.samples.length / previous.rate * 1000;
      assert.ok(run.at - previous.at >= length - 20,
                `notes ${run.firstnote} came ${run.at - previous.at} ms after a run of ${length} ms`);
    }
    previousend = run.when + run.samples.length / run.rate;
    previous = run;
    for (let n = run.firstnote; n < run.firstnote + run.notes; n++) covered.add(n);
  }
  // From the first run on (the first key press starts the audio), every note that sounds was
  // scheduled.
  for (let n = audio[0].firstnote; n < notes.length; n++)
    if (notes[n].hz) assert.ok(covered.has(n), `note ${n} (${notes[n].hz} Hz) was never scheduled`);
  // KORBUL's drone and the chirps of the moves are among them.  (The audio clock rests after a
  // second of silence and starts again for the next sound: a run that never played to its end
  // would be left among the page's sources.)
  const sequence = hz => audio.some(run => notes.slice(run.firstnote, run.firstnote + run.notes).some(n => n.hz === hz));
  assert.ok(sequence(46) && sequence(98), 'no drone of KORBUL');
  assert.ok(sequence(466) && sequence(1865), 'no high chirp');
  assert.ok(sequence(392) && sequence(1568), 'no low chirp');
});

test('every run played to its end, and the audio clock rests in the silence after', async () => {
  const state = await waitpage(session, () => {
    const r = window.dorvaleTest.running();
    return r.sources === 0 && r.audio === 'suspended' && r;
  }, 'an audio clock at rest', 10000).catch(() => session.page.evaluate(() => window.dorvaleTest.running()));
  assert.equal(state.sources, 0);
  assert.equal(state.audio, 'suspended');
});

// A resume takes a while, longer than a chirp on a busy machine: a clock on its way back from
// its rest must count as running, or the sequences scheduled meanwhile would be dropped.
test('a clock woken from its rest takes sound at once', async () => {
  const woken = await session.page.evaluate(() => {
    const test = window.dorvaleTest, sound = test.sound;
    if (!sound.resting) return 'the clock was not at rest';
    sound.wake();
    if (sound.context.state === 'running') return 'resumed at once: nothing to see';
    // What the game hands over meanwhile, as the backend does once audible() says so.
    if (!sound.running()) return 'the backend would play the next run silently';
    const runs = test.audio.length;
    sound.play(new Int16Array([8000, 8000, -8000, -8000]), 48000, 0, 1);
    return test.audio.length === runs + 1 && sound.sources.size === 1 ? true : 'the run was not scheduled';
  });
  assert.equal(woken, true);
});
