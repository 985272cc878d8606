#!/usr/bin/env node
// Makes the page's icons (web/icon-192.png and web/icon-512.png, named in web/manifest.json)
// from the README's picture of the page: a square of the board's home side, stones and all,
// scaled in headless Chromium.
//
//     node tools/webicons.mjs [BOARD.png]      (doc/board-web.png, as tools/webshot.mjs takes it)
//
// Needs the page's npm packages (puppeteer-core) and Chromium.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch } from '../web/tests/harness.mjs';

const root = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const source = path.resolve(process.argv[2] || path.join(root, 'doc/board-web.png'));
// The left half of the board in the 960x600 picture, from its frame's top to its bottom:
// points 13 to 18 and 12 to 7, the outer edge of the frame at the left.
const CROP = { x: 62, y: 82, size: 382 };
const SIZES = [192, 512];

const chromium = await launch();
try {
  const page = await chromium.browser.newPage();
  const picture = 'data:image/png;base64,' + fs.readFileSync(source).toString('base64');
  const icons = await page.evaluate(async (picture, crop, sizes) => {
    const image = new Image();
    image.src = picture;
    await image.decode();
    return sizes.map(size => {
      const canvas = document.createElement('canvas');
      canvas.width = canvas.height = size;
      const context = canvas.getContext('2d');
      // Scaled up, each pixel of the picture a block: the flat colours keep the file small.
      context.imageSmoothingEnabled = size < crop.size;
      context.imageSmoothingQuality = 'high';
      context.drawImage(image, crop.x, crop.y, crop.size, crop.size, 0, 0, size, size);
      return canvas.toDataURL('image/png');
    });
  }, picture, CROP, SIZES);
  SIZES.forEach((size, i) => {
    const out = path.join(root, 'web', `icon-${size}.png`);
    fs.writeFileSync(out, Buffer.from(icons[i].split(',')[1], 'base64'));
    console.log(`webicons: wrote ${out}`);
  });
} finally {
  await chromium.close();
}
