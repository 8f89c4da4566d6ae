// The web page's speed and size in Debian's chromium, each beside the same
// work in the native headless driver:
//   node bench/web/page_figures.js [TEST_PAGE_DIR] [NATIVE_BUILD_DIR]
// (the test page of build-web-cmake/test-page, with its fixed clock and its
// paint and key-wait times; bench/web/run.sh installs the test tools and
// runs it). Prints one line a figure: the page's, the driver's and their
// ratio.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { launch, closeBrowser, serve } = require('../../tests/web/browser');

const root = path.resolve(__dirname, '../..');
const pageDir = path.resolve(process.argv[2] || path.join(root, 'build-web-cmake/test-page'));
const build = path.resolve(process.argv[3] || path.join(root, 'build'));
const headless = path.join(build, 'vantoril-headless');
const clock = '2026-01-01T12:00';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vantoril-web-bench-'));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Milliseconds of one headless run of the script (data folder fresh each time).
function nativeRun(script) {
  const dir = fs.mkdtempSync(path.join(work, 'run-'));
  fs.writeFileSync(path.join(dir, 'keys'), script);
  const started = process.hrtime.bigint();
  try {
    execFileSync(headless, ['--clock', clock, '--keys', path.join(dir, 'keys'), '--out', dir, '--data-dir', dir], { stdio: 'pipe' });
  } catch (error) {
    if (error.status !== 3 && error.status !== 4) throw error;
  }
  return Number(process.hrtime.bigint() - started) / 1e6;
}
const nativeMedian = (script, runs = 7) => median(Array.from({ length: runs }, () => nativeRun(script)));

async function openPage(context, server) {
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 960 });
  await page.goto(`${server.url}index.html?clock=${clock}`);
  await page.waitForFunction(() => window.vantorilTest && vantorilTest.state.waitingForKey);
  return page;
}

async function press(page, key) {
  const before = await page.evaluate(() => vantorilTest.state.keyWaits);
  await page.keyboard.press(key);
  await page.waitForFunction((n) => vantorilTest.state.waitingForKey && vantorilTest.state.keyWaits > n, {}, before);
}

// The time from a keydown to the program's next wait for a key, and to the
// paint of its frame and the browser's next frame after it.
async function timedKey(page, key) {
  await page.evaluate(() => {
    window.benchKeyAt = null;
    window.benchFrameAt = null;
    document.addEventListener('keydown', () => {
      benchKeyAt = performance.now();
      // The first of the browser's frames after the paint: its rendering
      // follows its animation callbacks.
      const look = () => {
        if (vantorilTest.state.paintAt >= benchKeyAt) benchFrameAt = performance.now();
        else requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    }, { capture: true, once: true });
  });
  await press(page, key);
  await page.waitForFunction(() => window.benchFrameAt !== null || vantorilTest.state.paintAt < benchKeyAt);
  return page.evaluate(() => ({
    painted: vantorilTest.state.paintAt - benchKeyAt,
    frame: benchFrameAt - benchKeyAt,
    keyWait: vantorilTest.state.keyWaitAt - benchKeyAt,
    // The first tone after the key: the beep that ends a search.
    tone: (vantorilTest.state.tones.find((t) => t.at >= benchKeyAt) || { at: NaN }).at - benchKeyAt,
  }));
}

function line(name, page, native, unit, limit) {
  const ratio = native > 0 ? (page / native).toFixed(2) : '-';
  console.log(`${name.padEnd(44)} page ${page.toFixed(2).padStart(9)} ${unit}   native ${native.toFixed(2).padStart(9)} ${unit}   ratio ${ratio}   (aim: ${limit})`);
}

(async () => {
  const server = await serve(pageDir);
  const browser = await launch();
  try {
    // Size: what a browser downloads.
    const gz = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length / 1024;
    const pageSize = gz(path.join(pageDir, 'vantoril.wasm')) + gz(path.join(pageDir, 'vantoril.js'));
    const nativeProgram = fs.existsSync(path.join(build, 'vantoril')) ? path.join(build, 'vantoril') : headless;
    const stripped = path.join(work, 'stripped');
    execFileSync('strip', ['-o', stripped, nativeProgram]);
    line(`.wasm + .js gzipped (native: ${path.basename(nativeProgram)} stripped, gzipped)`, pageSize, gz(stripped), 'KiB', '< 1024 KiB');

    // Load to the first frame.
    const loads = [];
    for (let i = 0; i < 5; i++) {
      const context = await browser.createBrowserContext();
      const page = await openPage(context, server);
      loads.push(await page.evaluate(() => vantorilTest.state.firstPaintAt));
      await context.close();
    }
    line('load to the first frame (native: a whole run)', median(loads), nativeMedian('<shot s>'), 'ms', '< 1500 ms');

    const context = await browser.createBrowserContext();
    const page = await openPage(context, server);
    await press(page, 'x');
    // Key to painted frame: the target moved one column.
    const moves = [];
    for (let i = 0; i < 30; i++) moves.push(await timedKey(page, i % 2 ? 'ArrowLeft' : 'ArrowRight'));
    const nativeMove = (nativeMedian('x' + '<Right><Left>'.repeat(500)) - nativeMedian('x')) / 1000;
    line('key to painted frame, a target move (median)', median(moves.map((m) => m.painted)), nativeMove, 'ms', '< 16 ms');
    line('key to the browser\'s next frame (median)', median(moves.map((m) => m.frame)), nativeMove, 'ms', '< 16 ms');
    line('key to the browser\'s next frame (max of 30)', Math.max(...moves.map((m) => m.frame)), nativeMove, 'ms', '< 16 ms');

    // The similarity search: 2 x 999 tries, none similar, up to the beep
    // that tells it (the driver's beeps take no time).
    await press(page, 'F5');
    await press(page, 'F');
    for (const key of ['I', 'Y', '1', 'Y', '0']) await press(page, key);
    const searches = [];
    for (let i = 0; i < 3; i++) {
      searches.push((await timedKey(page, 'Enter')).tone);
      await press(page, 'Enter');  // the message's key
      for (const key of ['I', 'Y', '1', 'Y', '0']) await press(page, key);
    }
    const nativeSearch = nativeMedian('x<F5>FIY1Y0<Enter>', 5) - nativeMedian('x<F5>FIY1Y0', 5);
    line('similarity search, 2 x 999 tries', median(searches), nativeSearch, 'ms', '< 150 ms');
    await press(page, 'Escape');
    await press(page, 'Escape');

    // Frames while a continuous zoom runs: the longest gap between the
    // browser's frames over 3 s of zooming.
    await press(page, 'F12');
    for (const key of ['ArrowUp', 'y']) await press(page, key);
    await page.keyboard.press('2');
    await page.evaluate(() => {
      window.gaps = [];
      let last = performance.now();
      const tick = (now) => { gaps.push(now - last); last = now; if (gaps.length < 100000) requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    await page.keyboard.press('Enter');
    await new Promise((resolve) => setTimeout(resolve, 3000));
    const zoom = await page.evaluate(() => ({ longest: Math.max(...gaps.slice(1)), frames: gaps.length, paints: vantorilTest.state.paints }));
    await page.keyboard.press('Escape');
    const steps = 40;
    const nativeStep = (nativeMedian('x<Up>y2<Enter>' + '<pause>'.repeat(steps) + '<poll><Esc>', 5) - nativeMedian('x')) / steps;
    line(`longest frame in a continuous zoom (${zoom.frames} frames)`, zoom.longest, nativeStep, 'ms', '< 50 ms');
    await context.close();
  } finally {
    await closeBrowser(browser);
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
})();
