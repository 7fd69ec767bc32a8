// The browser test: Debian's Chromium, driven through the DevTools protocol, loads the page from the
// loopback server at a phone's viewport, plays level 1 with touch events to the win, reloads, and
// expects level 2 current with the coins kept. It measures the download, the start and the frames.
// With a progress file the desktop game exported, it then uploads a tampered copy (refused, nothing
// changes) and the file itself through the settings group's file picker, finds that progress in
// play, and downloads the progress again into OUT_FOLDER/downloads for the desktop game to import.
// Usage: node play.mjs PAGE_FOLDER OUT_FOLDER NODE_FOLDER [PROGRESS_FILE]   (run by scripts/web-test.sh)
import { spawn } from 'node:child_process';
import http from 'node:http';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const [pageDir, outDir, nodeDir, progressFile] = process.argv.slice(2);
if (!pageDir || !outDir || !nodeDir) {
  console.error('usage: play.mjs PAGE_FOLDER OUT_FOLDER NODE_FOLDER');
  process.exit(2);
}
// The driver is installed in the build's own folder (scripts/web-setup.sh).
const puppeteer = createRequire(path.resolve(nodeDir, 'package.json'))('puppeteer-core');
mkdirSync(outDir, { recursive: true });
const here = path.dirname(fileURLToPath(import.meta.url));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const results = { checks: [] };
let failed = 0;
function check(name, ok, detail = '') {
  results.checks.push({ name, ok, detail });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  if (!ok) failed++;
}

// The server, on a free loopback port.
const server = spawn(process.execPath, [path.join(here, '..', 'serve.mjs'), pageDir, '--port', '0'],
                     { stdio: ['ignore', 'pipe', 'inherit'] });
const address = await new Promise((resolve, reject) => {
  let text = '';
  server.stdout.on('data', (d) => {
    text += d;
    const m = text.match(/http:\/\/127\.0\.0\.1:\d+\//);
    if (m) resolve(m[0]);
  });
  server.on('exit', () => reject(new Error('the server stopped')));
  setTimeout(() => reject(new Error('the server never said its address')), 10000);
});

// The server answers only with files of the page folder, whatever the path says.
const status = (p) => new Promise((resolve) => {
  const u = new URL(address);
  http.get({ host: u.hostname, port: u.port, path: p }, (r) => { r.resume(); resolve(r.statusCode); })
    .on('error', () => resolve(0));
});
const outside = ['/../game/CMakeCache.txt', '/..%2f..%2fREADME.md', '/%2e%2e/%2e%2e/README.md',
                 '/index.html%00.png', '/..\\..\\README.md'];
const answers = await Promise.all(outside.map(status));
check('the server serves nothing outside the page folder', answers.every((c) => c === 404),
      outside.map((p, i) => `${p} ${answers[i]}`).join(', '));
check('the server serves the page', (await status('/')) === 200 && (await status('/manifest.webmanifest')) === 200);

const profile = mkdtempSync(path.join(os.tmpdir(), 'slotfit-chromium-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required',
              `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
let browser = null;
let exitCode = 1;
let log = [];
try {
  browser = await puppeteer.launch({
    executablePath: process.env.SLOTFIT_CHROMIUM || '/usr/bin/chromium',
    headless: false,  // --headless is in args, as given
    args,
    defaultViewport: null,
    protocolTimeout: 120000,
  });
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + (e.stack || e.message)));
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  let downloaded = 0;
  cdp.on('Network.loadingFinished', (e) => { downloaded += e.encodedDataLength; });

  const state = () => page.evaluate(() => (globalThis.Module && Module._slotfit_state)
                                            ? JSON.parse(UTF8ToString(Module._slotfit_state())) : null);
  const moves = () => page.evaluate(() => JSON.parse(UTF8ToString(Module._slotfit_moves())));
  async function waitFor(what, test, seconds) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const s = await state().catch(() => null);
      if (s && test(s)) return s;
      if (Date.now() > until) throw new Error(`${what} never came; last state ${JSON.stringify(s)}`);
      await sleep(200);
    }
  }
  // Design pixels to page pixels: the frame letter-boxed in the canvas, which fills the viewport.
  async function toPage(size, x, y) {
    const box = await page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height };
    });
    const k = Math.min(box.w / size[0], box.h / size[1]);
    return { x: box.x + (box.w - size[0] * k) / 2 + x * k, y: box.y + (box.h - size[1] * k) / 2 + y * k };
  }
  async function touch(type, p) {
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y }] : [] });
  }
  const frame = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  async function tap(p) {
    await touch('touchStart', p);
    await frame();
    await frame();
    await touch('touchEnd');
  }
  async function drag(a, b) {
    await touch('touchStart', a);
    for (let i = 1; i <= 8; i++) {
      await frame();
      await touch('touchMove', { x: a.x + (b.x - a.x) * i / 8, y: a.y + (b.y - a.y) * i / 8 });
    }
    await frame();
    await frame();
    await touch('touchEnd');
  }

  // First visit.
  await page.goto(address, { waitUntil: 'load' });
  const firstFrame = await page.waitForFunction(() => globalThis.Module && Module.slotfitFirstFrame,
                                                { timeout: 60000, polling: 50 }).then((h) => h.jsonValue());
  results.startMs = Math.round(firstFrame);
  check('the first frame is drawn within 3 s of the start', firstFrame <= 3000, `${results.startMs} ms`);

  let s = await waitFor('level 1', (st) => st.currentUI === 'GamePlay' && st.level === 1, 40);
  const coinsBefore = s.coins;
  await sleep(1500);
  results.downloadBytes = downloaded;
  check('the first visit downloads at most 25 MB', downloaded <= 25 * 1024 * 1024,
        `${(downloaded / 1048576).toFixed(2)} MB`);

  // Level 1 through the touch screen: close the overlay, then drag each item into its slot.
  await page.evaluate(() => { Module.slotfitFrames = []; });
  let shot = false;
  for (let step = 0; step < 40; step++) {
    s = await state();
    if (s.currentUI === 'Win' || s.level !== 1) break;
    const m = await moves();
    if (m.taps.length) {
      await tap(await toPage(m.size, m.taps[0][0], m.taps[0][1]));
    } else if (m.drags.length) {
      if (!shot) {
        await page.screenshot({ path: path.join(outDir, 'level1.png') });
        shot = true;
      }
      const [fx, fy, tx, ty] = m.drags[0];
      await drag(await toPage(m.size, fx, fy), await toPage(m.size, tx, ty));
    }
    await sleep(900);
  }
  const frames = await page.evaluate(() => Module.slotfitFrames.slice());
  frames.sort((a, b) => a - b);
  const at = (q) => frames.length ? frames[Math.min(frames.length - 1, Math.floor(q * frames.length))] : NaN;
  results.frameMs = { count: frames.length, median: +at(0.5).toFixed(2), p95: +at(0.95).toFixed(2),
                      max: +at(1).toFixed(2) };
  check('a level frame takes at most 16.7 ms (median)', at(0.5) <= 16.7,
        `median ${results.frameMs.median} ms, 95th ${results.frameMs.p95} ms over ${frames.length} frames`);
  s = await waitFor('the win', (st) => st.currentUI === 'Win' || st.level === 2, 30);
  await sleep(3000);
  s = await state();
  await page.screenshot({ path: path.join(outDir, 'win.png') });
  const coinsWon = s.coins;
  check('level 1 is won through touch events', true, `coins ${coinsBefore} -> ${coinsWon}`);
  await page.waitForFunction(() => Module.slotfitStorage && Module.slotfitStorage.done > 0 &&
                                   !Module.slotfitStorage.pending, { timeout: 20000, polling: 100 });
  const storage = await page.evaluate(() => Module.slotfitStorage);
  check('progress reached IndexedDB', !storage.error, storage.error || `${storage.done} copies`);

  // The reload: the same browser profile, so the same IndexedDB.
  await page.reload({ waitUntil: 'load' });
  s = await waitFor('the game after the reload', (st) => st.currentUI === 'GamePlay' || st.currentUI === 'MainMenu'
                                                           || st.currentUI === 'SelectLevel', 40);
  await sleep(1000);
  s = await state();
  check('level 2 is current after the reload', s.level === 2, JSON.stringify(s));
  check('the coins are kept after the reload', s.coins === coinsWon, `${s.coins} (was ${coinsWon})`);
  await page.screenshot({ path: path.join(outDir, 'reloaded.png') });

  if (progressFile) {
    const buttons = async () => (await moves()).buttons;
    async function tapButton(name) {
      const m = await moves();
      if (!m.buttons[name]) throw new Error(`no shown button calls ${name}: ${Object.keys(m.buttons).join(', ')}`);
      await tap(await toPage(m.size, m.buttons[name][0], m.buttons[name][1]));
    }
    // To the main menu with its settings group opened: popups closed, then back from play and the list.
    async function openSettings() {
      for (let step = 0; step < 20; step++) {
        const st = await state();
        const b = await buttons();
        const close = Object.keys(b).find((k) => /Popup\.OnClickClose$/.test(k));
        if (st.fading) {
          // wait for the fade
        } else if (close) {
          await tapButton(close);
        } else if (st.currentUI === 'MainMenu' && b['MainMenu.OnClickSetting']) {
          await tapButton('MainMenu.OnClickSetting');  // the group starts closed on every visit
          await sleep(1000);
          return;
        } else if (b['GamePlay.OnClickBack']) {
          await tapButton('GamePlay.OnClickBack');
        } else if (b['SelectLevel.OnClickBack']) {
          await tapButton('SelectLevel.OnClickBack');
        }
        await sleep(1200);
      }
      throw new Error('the main menu never came: ' + JSON.stringify(await state()));
    }
    async function upload(file) {
      const chooser = page.waitForFileChooser({ timeout: 15000 });
      await tapButton('MainMenu.OnClickUploadProgress');
      await (await chooser).accept([file]);
    }

    const desktop = JSON.parse(readFileSync(progressFile, 'utf8'));
    const want = { level: desktop.values.ints.CurrentLevelKey, coins: desktop.values.ints.CoinKey };
    const before = await state();
    check('the desktop progress differs from the browser one', want.level !== before.level && want.coins !== before.coins,
          `desktop level ${want.level}, coins ${want.coins}; browser level ${before.level}, coins ${before.coins}`);

    await openSettings();
    const b = await buttons();
    check('the settings group offers the progress download and upload',
          !!b['MainMenu.OnClickDownloadProgress'] && !!b['MainMenu.OnClickUploadProgress']);
    await page.screenshot({ path: path.join(outDir, 'settings.png') });

    // A tampered copy (its coins changed after the checksum was made) is refused, and nothing changes.
    const tampered = path.join(outDir, 'tampered.json');
    writeFileSync(tampered, readFileSync(progressFile, 'utf8')
      .replace(`"CoinKey": ${want.coins}`, `"CoinKey": ${want.coins + 1000}`));
    const logged = log.length;
    await upload(tampered);
    await sleep(2500);
    const afterBad = await state();
    const refusal = log.slice(logged).find((l) => /Progress import from the uploaded file refused/.test(l));
    check('a tampered progress file is refused', !!refusal, refusal || 'no refusal logged');
    check('a refused file leaves the progress as it was', afterBad.level === before.level && afterBad.coins === before.coins,
          JSON.stringify(afterBad));
    await page.screenshot({ path: path.join(outDir, 'refused.png') });

    // The desktop's file: checked, backed up, put in place, and the page starts again on it.
    const reloaded = page.waitForNavigation({ waitUntil: 'load', timeout: 30000 });
    await upload(progressFile);
    await reloaded;
    s = await waitFor('the uploaded progress', (st) => st.currentUI && st.level === want.level, 40);
    await sleep(1000);
    s = await state();
    check('the desktop progress plays on in the browser', s.level === want.level && s.coins === want.coins,
          JSON.stringify(s));
    const backups = await page.evaluate(() => FS.readdir('/data').filter((f) => f.startsWith('slotfit-progress-backup-')));
    check('the browser progress it replaced is backed up in the data folder', backups.length === 1, backups.join(', '));

    // And back: the browser's download, for the desktop game to import.
    const downloads = path.join(outDir, 'downloads');
    mkdirSync(downloads, { recursive: true });
    const browserCdp = await browser.target().createCDPSession();
    await browserCdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await openSettings();
    await tapButton('MainMenu.OnClickDownloadProgress');
    const downloaded = path.join(downloads, 'slotfit-progress.json');
    for (let i = 0; i < 100 && !existsSync(downloaded); i++) await sleep(100);
    check('the progress downloads from the browser', existsSync(downloaded));
    results.progress = { level: s.level, coins: s.coins };
  }
  exitCode = failed ? 1 : 0;
} catch (e) {
  check('the browser test ran to its end', false, e.message);
} finally {
  writeFileSync(path.join(outDir, 'console.log'), log.join('\n') + '\n');
  if (browser) await browser.close().catch(() => {});
  server.kill('SIGTERM');
  rmSync(profile, { recursive: true, force: true });
}
results.passed = results.checks.filter((c) => c.ok).length;
results.failed = results.checks.length - results.passed;
writeFileSync(path.join(outDir, 'result.json'), JSON.stringify(results, null, 2) + '\n');
console.log(`${results.passed} passed, ${results.failed} failed`);
process.exit(exitCode);
