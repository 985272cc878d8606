#!/usr/bin/env node
// The page's figures, measured by hand (not timed tests):
//
//   node web/bench.mjs size     each file of the page gzip-compressed (-9), and the total
//   node web/bench.mjs load     navigation to the manual question in headless Chromium, 10 runs
//   node web/bench.mjs idle     the renderer's CPU while the game waits at the command menu, 10 s
//   node web/bench.mjs tones    pitch and length of the scheduled tones against the native ones
//   node web/bench.mjs taps     the inputs of one whole game: keys on a desktop, taps on a phone
//   node web/bench.mjs coach JS [ARGS]
//                               the coach's speed benchmark (bench/coach/speed.cpp built for the
//                               web as the single file JS: see coach/README.md) run in a page
//
// The page is build-web/page and the native tools build/ unless DORVALE_WEB_PAGE and
// DORVALE_WEBEXPECT say otherwise (see web/tests/harness.mjs).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const root = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
process.env.DORVALE_WEB_PAGE ||= path.join(root, 'build-web/page');
process.env.DORVALE_WEBEXPECT ||= path.join(root, 'build/tests/webexpect');
process.env.DORVALE_SOURCE_DIR ||= root;
const { expect, launch, open, serve, shows, typekeys, waitscreen } = await import('./tests/harness.mjs');

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function size() {
  const dir = process.env.DORVALE_WEB_PAGE;
  let raw = 0, packed = 0;
  for (const name of fs.readdirSync(dir).sort()) {
    const bytes = fs.readFileSync(path.join(dir, name));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    packed += gz;
    console.log(`${name.padEnd(18)} ${String(bytes.length).padStart(8)} ${String(gz).padStart(8)}`);
  }
  console.log(`${'total'.padEnd(18)} ${String(raw).padStart(8)} ${String(packed).padStart(8)}  bytes, gzip -9`);
}

// A fresh browser context each time, so nothing comes from a cache.  The time is the page's
// own clock (from navigation) when xterm.js draws the first frame that holds the question,
// noted in the page itself: a poll from outside would wait behind whatever runs next.
async function load() {
  const { server, url } = await serve(process.env.DORVALE_WEB_PAGE);
  const chromium = await launch();
  const times = [];
  try {
    for (let run = 0; run < 10; run++) {
      const context = await chromium.browser.createBrowserContext();
      const page = await context.newPage();
      await page.evaluateOnNewDocument(() => {
        // The terminal, as the page's test mode hands it over.
        const watch = terminal => {
          const parsed = terminal.onWriteParsed(() => {
            if (!terminal.buffer.active.getLine(1)?.translateToString().includes('Do you want to read')) return;
            parsed.dispose();
            const drawn = terminal.onRender(() => { drawn.dispose(); window.questionshown = performance.now(); });
          });
        };
        let test;
        Object.defineProperty(window, 'dorvaleTest', {
          configurable: true,
          get: () => test,
          set(value) {
            test = value;
            let terminal;
            Object.defineProperty(value, 'terminal', { get: () => terminal, set(t) { terminal = t; watch(t); } });
          },
        });
      });
      await page.goto(url + '?test', { waitUntil: 'domcontentloaded' });
      const handle = await page.waitForFunction(() => window.questionshown, { polling: 50, timeout: 20000 });
      times.push(await handle.jsonValue());
      await context.close();
    }
  } finally {
    await chromium.close();
    server.close();
  }
  console.log(`navigation to the manual question drawn: ${times.map(t => t.toFixed(0)).join(' ')} ms`);
  console.log(`median ${median(times).toFixed(0)} ms`);
}

// CPU seconds of a process and its threads, from /proc.
function cputicks(pid) {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return Number(fields[11]) + Number(fields[12]);   // utime, stime
}

function processes(browserpid) {
  const out = execFileSync('ps', ['-e', '-o', 'pid=,ppid=,args='], { encoding: 'utf8' });
  const rows = out.trim().split('\n').map(l => l.trim().match(/^(\d+)\s+(\d+)\s+(.*)$/)).filter(Boolean);
  const family = new Set([browserpid]);
  for (let grown = true; grown;) {
    grown = false;
    for (const [, pid, ppid] of rows)
      if (family.has(Number(ppid)) && !family.has(Number(pid))) { family.add(Number(pid)); grown = true; }
  }
  return rows.filter(([, pid]) => family.has(Number(pid)))
    .map(([, pid, , args]) => ({ pid: Number(pid), type: (args.match(/--type=(\S+)/) || [, 'browser'])[1] }));
}

async function idle() {
  const session = await open();
  try {
    const { page } = session;
    await waitscreen(session, shows('Do you want to read'), 'the manual question');
    await page.keyboard.press('n');
    await waitscreen(session, shows('Select:'), 'the command menu');
    // The jingle, its node ended, and the second of silence after which the audio clock rests.
    await new Promise(resolve => setTimeout(resolve, 3000));
    const client = await page.createCDPSession();
    await client.send('Performance.enable');
    const metrics = async () => Object.fromEntries((await client.send('Performance.getMetrics')).metrics
      .map(m => [m.name, m.value]));
    const family = processes(page.browser().process().pid);
    const ticks = () => family.map(p => { try { return cputicks(p.pid); } catch { return 0; } });
    const before = await metrics(), t0 = ticks(), start = Date.now();
    await new Promise(resolve => setTimeout(resolve, 10000));
    const after = await metrics(), t1 = ticks(), seconds = (Date.now() - start) / 1000;
    const hz = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));
    for (const name of ['TaskDuration', 'ScriptDuration'])
      console.log(`${name}: ${((after[name] - before[name]) * 1000).toFixed(1)} ms in ${seconds.toFixed(1)} s` +
                  ` = ${((after[name] - before[name]) / seconds * 100).toFixed(3)}% of a core`);
    const bytype = {};
    family.forEach((p, i) => { bytype[p.type] = (bytype[p.type] || 0) + (t1[i] - t0[i]) / hz; });
    for (const [type, cpu] of Object.entries(bytype))
      console.log(`process ${type}: ${(cpu * 1000).toFixed(0)} ms CPU = ${(cpu / seconds * 100).toFixed(2)}% of a core`);
    const running = await page.evaluate(() => window.dorvaleTest.running());
    console.log(`pending while it waits: ${JSON.stringify(running)}`);
  } finally {
    await session.close();
  }
}

// The frequency of a run of square-wave samples from its sign changes: the time between the
// first and the last change holds (changes - 1) half periods.  Each change is where a sample
// falls, so a note of few half periods (a chirp's) gives only a rough figure; NaN for fewer
// than two changes.
function pitch(samples) {
  const changes = [];
  for (let i = 1; i < samples.length; i++)
    if (Math.sign(samples[i]) !== Math.sign(samples[i - 1]) && samples[i] && samples[i - 1]) changes.push(i);
  if (changes.length < 2) return { hz: NaN, halves: 0 };
  return { hz: (changes.length - 1) / 2 / ((changes[changes.length - 1] - changes[0]) / 48000), halves: changes.length - 1 };
}
const shown = hz => Number.isNaN(hz) ? '    -' : hz.toFixed(1);

async function tones() {
  // KORBUL chosen (his drone after the command), then the player's first move (its chirps).
  const script = 'n O x k U P m <Space> 31y 8<Enter>5<Enter>';
  const expected = expect([script]);
  const session = await open();
  let audio;
  try {
    await waitscreen(session, shows('Do you want to read'), 'the manual question');
    await typekeys(session.page, expected.keys);
    await waitscreen(session, shows('Move from?'), 'the second move');
    await new Promise(resolve => setTimeout(resolve, 500));
    audio = await session.page.evaluate(() => window.dorvaleTest.audio);
  } finally {
    await session.close();
  }
  const wave = expected.unwave();
  const report = (label, hzset) => {
    const run = audio.find(r => expected.notes.slice(r.firstnote, r.firstnote + r.notes).some(n => hzset.includes(n.hz)));
    if (!run) { console.log(`${label}: not scheduled`); return; }
    let worstpitch = 0, worstlength = 0, worstnominal = 0;
    console.log(`${label}: notes ${run.firstnote}-${run.firstnote + run.notes - 1}, one run of ${run.samples.length} samples`);
    let at = 0;
    for (let n = run.firstnote; n < run.firstnote + run.notes; n++) {
      const note = expected.notes[n];
      const ours = run.samples.slice(at, at + note.samples);
      const native = wave.slice(note.firstsample, note.firstsample + note.samples);
      at += note.samples;
      const page = pitch(ours), nat = pitch(native);
      worstlength = Math.max(worstlength, Math.abs(ours.length - note.samples));
      if (note.hz && page.halves >= 2 && nat.halves >= 2) worstpitch = Math.max(worstpitch, Math.abs(page.hz - nat.hz));
      if (note.hz && page.halves >= 8) worstnominal = Math.max(worstnominal, Math.abs(page.hz - note.hz));
      console.log(`  ${String(note.hz).padStart(5)} Hz ${String(note.lengthus).padStart(6)} us: page ${shown(page.hz)} Hz ` +
                  `${ours.length} samples, native ${shown(nat.hz)} Hz ${note.samples} samples`);
    }
    console.log(`  largest difference page-native: ${worstpitch.toFixed(3)} Hz, ${worstlength} samples;` +
                ` page-nominal, notes of 8 half periods or more: ${worstnominal.toFixed(2)} Hz`);
  };
  report('KORBUL\'s jingle', [46, 98]);
  report('a move\'s chirp', [466, 1865]);
}

// The same game (tests/replay/wholegame*.keys) played by keys alone, as on a desktop, and by
// taps, as web/tests/touch.test.mjs plays it on a phone: the row's keys for what is typed (a
// word such as BAR is one key there) and the board for the moves; the manual question before
// it and the Esc after it in both.
function taps() {
  const keys = expect(['n'], 'tests/replay/wholegame.keys', ['<Esc>']);
  const touch = expect(['n'], 'tests/replay/wholegame-clicked.keys', ['<Esc>']);
  const clicks = touch.inputs.filter(Array.isArray).length;
  console.log(`keys on a desktop: ${keys.keys.length}`);
  console.log(`taps on a phone: ${touch.inputs.length} (${touch.inputs.length - clicks} keys of the row, ${clicks} on the board)`);
}

// The coach's speed inside Chromium itself.  The page is served cross-origin isolated: without
// that the browser rounds performance.now(), which the benchmark's clock is, to 0.1 ms, as
// coarse as a whole move choice.
async function coach() {
  const script = process.argv[3];
  if (!script || !fs.existsSync(script)) {
    console.error('usage: node web/bench.mjs coach coach-speed.js [ARGS]');
    process.exit(2);
  }
  const args = process.argv.slice(4);
  const html = `<!doctype html><meta charset="utf-8"><title>coach speed</title><script>
    var lines = [];
    var Module = { print: t => lines.push(t), printErr: t => lines.push(t),
                   onRuntimeInitialized: () => setTimeout(() => {
                     Module.callMain(${JSON.stringify(args)}); window.done = { lines, isolated: crossOriginIsolated };
                   }, 0) };
    </script><script src="speed.js"></script>`;
  const server = http.createServer((request, response) => {
    const headers = { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp',
                      'Cache-Control': 'no-store' };
    if (request.url === '/') response.writeHead(200, { ...headers, 'Content-Type': 'text/html' }).end(html);
    else if (request.url === '/speed.js')
      response.writeHead(200, { ...headers, 'Content-Type': 'text/javascript' }).end(fs.readFileSync(script));
    else response.writeHead(404).end();
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  const chromium = await launch();
  try {
    const page = await chromium.browser.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForFunction('window.done', { timeout: 0, polling: 500 });
    const done = await page.evaluate('window.done');
    console.log(done.lines.join('\n'));
    console.log(`in ${await chromium.browser.version()}, cross-origin isolated: ${done.isolated}`);
  } finally {
    await chromium.close();
    server.close();
  }
}

const commands = { size, load, idle, tones, taps, coach };
const which = process.argv[2];
if (!commands[which]) {
  console.error('usage: node web/bench.mjs size|load|idle|tones|taps|coach');
  process.exit(2);
}
await commands[which]();
