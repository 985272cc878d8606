#!/usr/bin/env node
// Takes the README's picture of the page: the board in headless Chromium after the player's
// opening roll of 1-2, as doc/board.png shows it in a terminal.
//
//     node tools/webshot.mjs [PAGE_DIR] [OUT.png]      (build-web/page, doc/board-web.png)
//
// Needs the page built (./setup.sh web, or cmake --build build-web) and its npm packages.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
process.env.DORVALE_WEB_PAGE = path.resolve(process.argv[2] || path.join(root, 'build-web/page'));
const out = path.resolve(process.argv[3] || path.join(root, 'doc/board-web.png'));
const { open, shows, waitscreen } = await import('../web/tests/harness.mjs');

const session = await open({ viewport: { width: 960, height: 600 } });
try {
  await waitscreen(session, shows('Do you want to read'), 'the manual question');
  // No manual; typed dice; Play, past the story, DRAVELIN; the player first; roll 1-2.
  for (const key of ['n', 'U', 'P', 'x', 'd', 'm', ' ', '1', '2', 'y']) await session.page.keyboard.press(key);
  await waitscreen(session, shows('Move from?'), 'the first move\'s question');
  const screen = await session.page.$('#screen');
  await screen.screenshot({ path: out });
  console.log(`webshot: wrote ${out}`);
} finally {
  await session.close();
}
