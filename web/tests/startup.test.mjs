// The page loads, asks whether to read the manual as the terminal does, and Y opens the pager
// on the manual packed with the page, frame and title and all.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { expect, open, press, samescreen, waitscreen } from './harness.mjs';

let session;
before(async () => { session = await open(); });
after(async () => { await session?.close(); });

test('the manual question, cell for cell as on the headless machine', async () => {
  const expected = expect(['']);
  assert.equal(expected.ended, 'waiting for a key');
  const screen = await waitscreen(session, s => samescreen(s, expected), 'the manual question');
  assert.match(screen.rows[1], /^\*\*\* Do you want to read the Dorvale User's Manual\? +$/);
});

test('Y opens the pager, framed and titled, and a key turns its page', async () => {
  await press(session.page, 'y'.charCodeAt(0));
  const first = expect(['y']);
  const screen = await waitscreen(session, s => samescreen(s, first), 'the pager');
  assert.equal(screen.rows[0][0], '╔');
  assert.equal(screen.rows[0][79], '╗');
  assert.equal(screen.rows[24][0], '╚');
  assert.equal(screen.rows[24][79], '╝');
  assert.match(screen.rows[0], /╡ dorvale6\.doc ╞/);
  assert.match(screen.rows[1], /DORVALE: {2}The Quorrelby Game of Tabulorix/);

  await press(session.page, ' '.charCodeAt(0));
  // The pager drops keys typed ahead of its prompt: the headless key comes after a poll.
  const second = expect(['y <wait 1> <Space>']);
  assert.notDeepEqual(second.rows, first.rows);
  await waitscreen(session, s => samescreen(s, second), 'the second page of the manual');
  assert.deepEqual(session.errors, []);
});
