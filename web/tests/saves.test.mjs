// The game kept in the browser's storage: two turns played, the page reloaded, and the same
// board and score come back after the resume question; the page asks the browser to keep its
// storage and sends each change on to it, also when it is hidden; and the records are
// downloaded as a match file from the G window.  The page is opened with &keep: without it the
// tests' pages keep nothing.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { open, readscreen, shows, typekeys, waitpage, waitscreen } from './harness.mjs';

let session;
before(async () => {
  session = await open({ query: '?test&keep' });
});
after(async () => { await session?.close(); });

const codes = text => Array.from(text, c => c.charCodeAt(0));
// The board and the score, without the row of the dice.
const board = screen => [...screen.rows.slice(0, 11), ...screen.rows.slice(12, 21)];

async function persistasked(page) {
  return page.evaluate(() => window.persistasked === true);
}

test('two turns played, then a reload: the same board and score', async () => {
  const page = session.page;
  // Whether the page asks for its storage to be kept, from the page's first moment.
  await page.evaluateOnNewDocument(() => {
    const ask = navigator.storage?.persist?.bind(navigator.storage);
    if (navigator.storage) navigator.storage.persist = () => { window.persistasked = true; return ask ? ask() : Promise.resolve(false); };
  });
  await page.reload();
  await waitscreen(session, shows('Do you want to read'), 'the manual question');
  // Typed dice against DRAVELIN: the player's 3-1, the computer's 6-4, the player's 5-2.
  await typekeys(page, codes('nUPxdm 31y'));
  await typekeys(page, [...codes('8'), 13, ...codes('5'), 13, ...codes('6'), 13, ...codes('5'), 13]);
  await typekeys(page, codes('y64y 52y'));
  await typekeys(page, [...codes('13'), 13, ...codes('8'), 13, ...codes('13'), 13, ...codes('11'), 13]);
  await typekeys(page, codes('y31y'));
  const before = await waitscreen(session, shows('You Roll:'), 'the roll prompt after two turns each');
  assert.ok(await persistasked(page), 'the page asked the browser to keep its storage');
  await waitpage(session, () => window.dorvaleTest.synced > 0, 'the save sent on to the browser\'s storage');

  await page.reload();
  await waitscreen(session, shows('Do you want to read'), 'the manual question after the reload');
  await typekeys(page, codes('n'));
  await waitscreen(session, shows('Go on with your game against DRAVELIN (You 0, Me 0)?'), 'the resume question');
  await typekeys(page, codes('y'));
  const back = await waitscreen(session, shows('You Roll:'), 'the roll prompt again');
  assert.deepEqual(board(back), board(before));
  assert.deepEqual(session.errors, []);
});

test('a page hidden sends what the game wrote on to the storage', async () => {
  const page = session.page;
  await typekeys(page, [27]);   // Esc: the game left, and saved
  await waitscreen(session, shows('Select:'), 'the command menu');
  const synced = await page.evaluate(() => window.dorvaleTest.synced);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await waitpage(session, n => window.dorvaleTest.synced > n, 'a sync when hidden', 10000, synced);
  await page.evaluate(() => { delete document.visibilityState; });
});

test('the records download as a match file', async () => {
  const page = session.page;
  // Given up at the roll: the game is over and recorded.
  await typekeys(page, codes('pmq'));
  await waitscreen(session, shows('Hit ESC to resume play'), 'the end of the game');
  await typekeys(page, [27]);
  await waitscreen(session, shows('Select:'), 'the command menu');
  await typekeys(page, codes('g'));
  await waitscreen(session, shows('D: your games as a match file'), 'the records');
  await typekeys(page, codes('d'));
  await waitpage(session, () => window.dorvaleTest.downloads.length === 1, 'a download');
  const [file] = await page.evaluate(() => window.dorvaleTest.downloads);
  assert.match(file.name, /^\d{4}-\d\d-\d\d-\d{6}-DRAVELIN\.mat$/);
  assert.match(file.text, / 0 point match\n\n Game 1\n DRAVELIN : 0 +You : 0\n {2}1\) +31: 8\/5 6\/5\n/);
  assert.match(file.text, / {6}Wins \d+ points?\n/);
  const screen = await readscreen(page);
  assert.ok(screen.rows.some(r => r.includes('Downloaded ' + file.name)), screen.rows.join('\n'));
  assert.deepEqual(session.errors, []);
});
