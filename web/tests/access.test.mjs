// What a screen reader gets, read from Chromium's accessibility tree: the board's input named
// with the way out of it, the message and prompt rows in a polite live region that follows
// the game, the position in words on Shift-F12, and Shift-Tab taking the focus out of the
// board, where keys no longer reach the game.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';


import { expect, open, samescreen, shows, typekeys, waitpage, waitscreen } from './harness.mjs';

let session, client;
before(async () => {
  session = await open();
  await waitscreen(session, shows('Do you want to read'), 'the manual question');
  client = await session.page.createCDPSession();
  await client.send('Accessibility.enable');
});
after(async () => { await session?.close(); });

// The tree's nodes, and the text under a node.
async function tree() {
  const { nodes } = await client.send('Accessibility.getFullAXTree');
  const byid = new Map(nodes.map(n => [n.nodeId, n]));
  const text = node => node.role?.value === 'StaticText' ? [node.name?.value ?? '']
    : (node.childIds || []).flatMap(id => byid.has(id) ? text(byid.get(id)) : []);
  return { nodes, text };
}
const property = (node, name) => node.properties?.find(p => p.name === name)?.value?.value;

// The words of the polite live region, a paragraph each.
async function spoken() {
  const { nodes, text } = await tree();
  const regions = nodes.filter(n => property(n, 'live') === 'polite' && !nodes.some(p => p.childIds?.includes(n.nodeId) &&
                                                                                       property(p, 'live') === 'polite'));
  assert.equal(regions.length, 1, 'one polite live region');
  return text(regions[0]).filter(Boolean);
}
// The live region's words once they are `words`, or what it says after ten seconds.
async function readsout(words) {
  const until = Date.now() + 10000;
  let said = await spoken();
  while (JSON.stringify(said) !== JSON.stringify(words) && Date.now() < until) {
    await new Promise(resolve => setTimeout(resolve, 100));
    said = await spoken();
  }
  return said;
}

test('the board is named, with the way out of it', async () => {
  const { nodes } = await tree();
  const input = nodes.find(n => n.role?.value === 'textbox');
  assert.match(input.name.value, /Dorvale board/);
  assert.match(input.name.value, /Shift-F12 describes the position; Shift-Tab leaves the board/);
});

test('the live region reads the question, then the message and prompt rows as they change', async () => {
  assert.deepEqual(await readsout(['Do you want to read the Dorvale User\'s Manual?']),
                   ['Do you want to read the Dorvale User\'s Manual?']);
  // No game yet to describe: Shift-F12 gives the screen's words.
  await session.page.keyboard.down('Shift');
  await session.page.keyboard.press('F12');
  await session.page.keyboard.up('Shift');
  const screenwords = ['Do you want to read the Dorvale User\'s Manual?', '*** Do you want to read the Dorvale User\'s Manual?'];
  assert.deepEqual(await readsout(screenwords), screenwords);
  // Into a game with typed dice, DRAVELIN, the player first, a roll of 3-1: the message row says
  // what is left to move, the prompt row asks.
  for (const [script, upto] of [['n', 'Select:'], ['n U P x d m <Space> 31y', 'Move from?'],
                                ['n U P x d m <Space> 31y 8<Enter>5<Enter>', 'Move from?']]) {
    const expected = expect([script]);
    const already = (await session.page.evaluate(() => window.dorvaleTest.keys.length));
    await typekeys(session.page, expected.keys.slice(already));
    await waitscreen(session, s => samescreen(s, expected), `the screen after ${script}`);
    const words = [expected.rows[22], expected.rows[23]].map(r => r.replace(/\s+/g, ' ').trim()).filter(Boolean);
    assert.ok(words.some(w => w.includes(upto)), `${script}: ${words}`);
    assert.deepEqual(await readsout(words), words, script);
  }
});

// The game's words for the position (game/describe.cpp) where the test before left it, the
// first stone of the 3-1 moved: all of them, line for line, in the region.
const POSITION = ['Score: you 0, the computer 0.',
  'Your stones, shown as (): 2 on 24, 5 on 13, 2 on 8, 5 on 6, 1 on 5; none on the bar; none borne off; 164 pips.',
  'The computer\'s stones, shown as []: 5 on 19, 3 on 17, 5 on 12, 2 on 1; none on the bar; none borne off; 167 pips.',
  'Your roll: 1 and 3; 1 move to play.',
  'The cube: 1, in the middle.'];

test('Shift-F12 puts the position in words into the live region', async () => {
  const page = session.page;
  await page.keyboard.down('Shift');
  await page.keyboard.press('F12');
  await page.keyboard.up('Shift');
  const said = await readsout([...(await spoken()).slice(0, 2), POSITION.join('\n')]);
  assert.equal(said[2], POSITION.join('\n'));
  // The next key the game reads takes it away: it would describe the position before.
  await page.keyboard.press('Backspace');
  await waitpage(session, () => !document.getElementById('described').textContent, 'the description gone', 5000);
});

test('Shift-Tab takes the focus out of the board, and Tab brings it back', async () => {
  const page = session.page;
  const inboard = () => page.evaluate(() => document.activeElement === window.dorvaleTest.terminal.textarea);
  assert.equal(await inboard(), true);
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.equal(await inboard(), false, 'the focus stayed in the board');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'spoken', 'the game\'s words have the focus');
  // Keys typed meanwhile are the page's, not the game's.
  const keys = await page.evaluate(() => window.dorvaleTest.keys.length);
  await page.keyboard.press('x');
  await new Promise(resolve => setTimeout(resolve, 300));
  assert.equal(await page.evaluate(() => window.dorvaleTest.keys.length), keys);
  await page.keyboard.press('Tab');
  assert.equal(await inboard(), true, 'Tab did not bring the focus back');
  assert.deepEqual(session.errors, []);
});
