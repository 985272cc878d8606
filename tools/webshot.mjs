#!/usr/bin/env node
// Takes the README's pictures of the page: the board in headless Chromium after the player's
// opening roll of 1-2, as doc/board.png shows it in a terminal; with --touch, the whole screen
// of a phone (390x844, touch) at the same moment, the row of keys under the board.
//
//     node tools/webshot.mjs [--touch] [PAGE_DIR] [OUT.png]
//         (build-web/page; doc/board-web.png, or doc/board-touch.png with --touch)
//
// Needs the page built (./setup.sh web, or cmake --build build-web) and its npm packages.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const args = process.argv.slice(2);
const touch = args[0] === '--touch';
if (touch) args.shift();
process.env.DORVALE_WEB_PAGE = path.resolve(args[0] || path.join(root, 'build-web/page'));
const out = path.resolve(args[1] || path.join(root, touch ? 'doc/board-touch.png' : 'doc/board-web.png'));
const { open, shows, waitpage, waitscreen } = await import('../web/tests/harness.mjs');

// The phone's pixel ratio is the browser's own: under an emulated one xterm.js's WebGL canvas
// takes the CSS size for the device's and draws the board cut and enlarged.
const viewport = touch ? { width: 390, height: 844, deviceScaleFactor: 0, isMobile: true, hasTouch: true }
                       : { width: 960, height: 600 };
const session = await open({ viewport, args: touch ? ['--force-device-scale-factor=2'] : [] });
try {
  await waitscreen(session, shows('Do you want to read'), 'the manual question');
  // No manual; typed dice; Play, past the story, DRAVELIN; the player first; roll 1-2.
  for (const key of ['n', 'U', 'P', 'x', 'd', 'm', ' ', '1', '2', 'y']) await session.page.keyboard.press(key);
  await waitscreen(session, shows('Move from?'), 'the first move\'s question');
  if (touch) {
    await waitpage(session, () => [...document.querySelectorAll('#keys button')].some(b => b.textContent === 'Bar'),
                   'the keys of the move');
    await session.page.screenshot({ path: out });
  } else {
    const screen = await session.page.$('#screen');
    await screen.screenshot({ path: out });
  }
  console.log(`webshot: wrote ${out}`);
} finally {
  await session.close();
}
