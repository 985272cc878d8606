// A page that cannot start says why in its own words, and what to do: opened as a file, a file
// of it missing on the server, a module sent with a type that is not JavaScript.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { launch, pagefolder, serve } from './harness.mjs';

let chromium;
before(async () => { chromium = await launch(); });
after(async () => { await chromium?.close(); });

// The words the page shows once it has given up, and whether the board is out of sight.
async function failure(url) {
  const page = await chromium.browser.newPage();
  try {
    await page.goto(url);
    await page.waitForFunction(() => !document.getElementById('failure').hidden, { polling: 50, timeout: 20000 });
    return await page.evaluate(() => ({ text: document.getElementById('failure').innerText,
                                        board: !document.getElementById('screen').hidden }));
  } finally {
    await page.close();
  }
}

const SERVE = /\.\/setup\.sh web.*any static web server.*text\/javascript/s;

test('opened as a file, it says to serve it', async () => {
  const said = await failure('file://' + path.resolve(pagefolder(), 'index.html'));
  assert.match(said.text, /opened as a file/);
  assert.match(said.text, SERVE);
  assert.equal(said.board, false);
});

const CASES = [
  ['a module sent as application/octet-stream', name => name.endsWith('.mjs') ? { type: 'application/octet-stream' } : {},
   /sent (xterm|addon-webgl)\.mjs as application\/octet-stream/],
  ['a module of its own missing', name => name === 'keys.js' ? { status: 404 } : {}, /answered 404 Not Found for keys\.js/],
  ['the program missing', name => name === 'dorvale.wasm' ? { status: 404 } : {}, /answered 404 Not Found for dorvale\.wasm/],
  // A server that answers every name it does not have with the page.
  ['the program replaced by the page', name => name === 'dorvale.wasm' ? { as: 'index.html', type: 'text/html' } : {},
   /dorvale\.wasm is not the game's program \(the server sent text\/html/],
];
for (const [what, misserve, words] of CASES) {
  test(`with ${what}, it says which and why`, async () => {
    const { server, url } = await serve(pagefolder(), misserve);
    try {
      const said = await failure(url);
      assert.match(said.text, words);
      assert.match(said.text, SERVE);
      assert.equal(said.board, false);
    } finally {
      server.close();
    }
  });
}
