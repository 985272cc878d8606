// The page can be installed (its manifest and icons, its service worker), and once it has been
// visited it starts with the network cut; a new build takes the place of the old one's cache.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { open, pagefolder, serve, shows, waitpage, waitscreen } from './harness.mjs';

let session;
before(async () => {
  session = await open();
  await waitscreen(session, shows('Do you want to read'), 'the manual question');
});
after(async () => { await session?.close(); });

// The service worker's files and build, as the build wrote them into sw.js.
function built(dir) {
  const text = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  return { build: text.match(/const BUILD = '([^']+)'/)[1],
           files: JSON.parse(text.match(/const FILES = (\[[^\]]*\])/)[1].replace(/'/g, '"')) };
}

// The caches of the page's origin and what each holds, once the service worker runs the page.
const cached = () => waitpage(session, async () => {
  if (!navigator.serviceWorker.controller) return null;
  const found = {};
  for (const name of await caches.keys())
    found[name] = (await (await caches.open(name)).keys()).map(r => new URL(r.url).pathname.slice(1) || './').sort();
  return found;
}, 'a page run by its service worker', 30000);

test('the manifest makes the page installable, with both icons', async () => {
  const client = await session.page.createCDPSession();
  const { errors, data } = await client.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  const manifest = JSON.parse(data);
  assert.equal(manifest.short_name, 'Dorvale');
  assert.match(manifest.name, /Dorvale/);
  assert.equal(manifest.display, 'standalone');
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
  const icons = await session.page.evaluate(async icons => Promise.all(icons.map(async icon => {
    const image = await createImageBitmap(await (await fetch(icon.src)).blob());
    return `${icon.sizes} ${image.width}x${image.height}`;
  })), manifest.icons);
  assert.deepEqual(icons, ['192x192 192x192', '512x512 512x512']);
  await cached();   // Chromium counts the page installable once a service worker runs it
  const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
});

test('every file of the page is kept under the build\'s name', async () => {
  const { build, files } = built(pagefolder());
  const onserver = fs.readdirSync(pagefolder()).filter(name => name !== 'sw.js');
  assert.deepEqual(files.filter(name => name !== './').sort(), onserver.sort(), 'sw.js lists the folder');
  const caches = await cached();
  const names = Object.keys(caches);
  assert.equal(names.length, 1);
  assert.ok(names[0].endsWith(' ' + build), `the cache ${names[0]} is not named after the build`);
  assert.deepEqual(caches[names[0]], [...files].sort());
});

test('with the network cut, a reload still starts the game', async () => {
  await cached();
  session.server.closeAllConnections();
  await new Promise(resolve => session.server.close(resolve));
  await session.page.setOfflineMode(true);
  await session.page.reload();
  await waitscreen(session, shows('Do you want to read'), 'the manual question, offline');
  await session.page.keyboard.press('n');
  await waitscreen(session, shows('Select:'), 'the command menu, offline');
  assert.deepEqual(session.errors, []);
});

test('a new build replaces the old one\'s cache', async () => {
  const { build } = built(pagefolder());
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dorvale-newbuild-'));
  let server;
  try {
    fs.cpSync(pagefolder(), dir, { recursive: true });
    const sw = path.join(dir, 'sw.js');
    fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8').replace(build, 'anewbuild'));
    ({ server } = await serve(dir, () => ({}), new URL(session.url).port));
    await session.page.setOfflineMode(false);
    await session.page.reload();
    await waitscreen(session, shows('Do you want to read'), 'the manual question');
    const names = await waitpage(session, async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0].endsWith(' anewbuild') && names;
    }, 'the new build\'s cache alone', 30000).catch(() => session.page.evaluate(() => caches.keys()));
    assert.equal(names.length, 1, `caches: ${names.join(', ')}`);
    assert.ok(names[0].endsWith(' anewbuild'), `caches: ${names.join(', ')}`);
  } finally {
    server?.closeAllConnections();
    server?.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
