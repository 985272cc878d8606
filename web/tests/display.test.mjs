// The terminal stays 80x25 and its font scales so that the whole board fits the window, on
// load and on every resize, without scroll bars; xterm.js draws the line-drawing and shade
// characters itself; and blinking cells blink.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { open, shows, waitpage, waitscreen } from './harness.mjs';

let session;
before(async () => {
  session = await open({ viewport: { width: 1280, height: 800 } });
  await waitscreen(session, shows('Do you want to read'), 'the manual question');
});
after(async () => { await session?.close(); });

// Where the terminal's cells are and what the window holds.
function geometry() {
  return session.page.evaluate(() => {
    const terminal = window.dorvaleTest.terminal;
    const cells = terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
    const root = document.documentElement;
    return {
      cols: terminal.cols, rows: terminal.rows, font: terminal.options.fontSize,
      left: cells.left, top: cells.top, right: cells.right, bottom: cells.bottom,
      width: window.innerWidth, height: window.innerHeight,
      scrolls: !![root, document.body].some(e => e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight ||
                                               e.scrollLeft || e.scrollTop) || !!(window.scrollX || window.scrollY),
    };
  });
}

test('the board fills the window at every size, 80x25, without scroll bars', async () => {
  const sizes = [[1280, 800], [800, 600], [1920, 1080], [640, 360], [700, 1000], [1280, 800]];
  let font = 0;
  for (const [width, height] of sizes) {
    await session.page.setViewport({ width, height });
    const g = await waitpage(session, ([w, h, before]) => {
      const terminal = window.dorvaleTest.terminal;
      return window.innerWidth === w && window.innerHeight === h && terminal.options.fontSize !== before;
    }, `a refit to ${width}x${height}`, 10000, [width, height, font]).then(geometry);
    font = g.font;
    const where = `at ${width}x${height}`;
    assert.equal(g.cols, 80, where);
    assert.equal(g.rows, 25, where);
    assert.ok(g.left >= 0 && g.top >= 0 && g.right <= width && g.bottom <= height, `${where} the board runs out of the window: ${JSON.stringify(g)}`);
    const filled = Math.max((g.right - g.left) / width, (g.bottom - g.top) / height);
    assert.ok(filled > 0.9, `${where} the board fills only ${Math.round(filled * 100)}% of the window`);
    assert.equal(g.scrolls, false, `${where} scroll bars: ${JSON.stringify(g)}`);
  }
});

test('xterm.js draws the line-drawing and shade characters itself', async () => {
  // WebGL takes over from the DOM once the first screen is shown.
  const how = await waitpage(session, () => window.dorvaleTest.renderer && {
    renderer: window.dorvaleTest.renderer,
    glyphs: window.dorvaleTest.terminal.options.customGlyphs,
  }, 'a renderer');
  assert.deepEqual(how, { renderer: 'webgl', glyphs: true });
});

test('a blinking cell has its blink, and nothing blinks without one', async () => {
  assert.equal(await session.page.evaluate(() => document.getAnimations().length), 0);
  for (const k of 'nUPxdmD') await session.page.keyboard.press(k);
  const screen = await waitscreen(session, shows('I accept the cube'), 'the accepted double');
  const blinking = screen.cells.map((c, i) => c.blink ? i : -1).filter(i => i >= 0);
  assert.deepEqual(blinking, [2 * 80 + 75, 2 * 80 + 76, 2 * 80 + 77, 2 * 80 + 78]);
  assert.equal(screen.rows[2].slice(75, 79), 'CUBE');
  const boxes = await waitpage(session, () => {
    const found = [...document.querySelectorAll('.dorvale-blink')];
    if (!found.length) return null;
    const cells = window.dorvaleTest.terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
    const w = cells.width / 80, h = cells.height / 25;
    return found.map(e => {
      const r = e.getBoundingClientRect();
      return { col: Math.round((r.left - cells.left) / w), row: Math.round((r.top - cells.top) / h),
               width: Math.round(r.width / w), running: e.getAnimations().some(a => a.playState === 'running') };
    });
  }, 'a blinking box');
  assert.deepEqual(boxes, [{ col: 75, row: 2, width: 4, running: true }]);
  assert.deepEqual(session.errors, []);
});
