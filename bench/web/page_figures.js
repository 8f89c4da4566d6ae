// The web page's speed and size in Debian's chromium, each beside the same
// work in the native program:
//   node bench/web/page_figures.js [TEST_PAGE_DIR] [NATIVE_BUILD_DIR]
// (the test page of build-web-cmake/test-page, with its fixed clock and its
// paint, sleep and key-wait records; bench/web/run.sh installs the test
// tools and runs it). Prints one line a figure: the page's, the native
// program's and their ratio. VANTORIL_FIGURES=search,zoom (names: size,
// memory, load, keys, native, search, floor, zoom) runs only those.
'use strict';
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { launch, closeBrowser, serve } = require('../../tests/web/browser');
const { readPaletteIndexes } = require('../../tests/web/png');

const root = path.resolve(__dirname, '../..');
const pageDir = path.resolve(process.argv[2] || path.join(root, 'build-web-cmake/test-page'));
const build = path.resolve(process.argv[3] || path.join(root, 'build'));
const headless = path.join(build, 'vantoril-headless');
const clock = '2026-01-01T12:00';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vantoril-web-bench-'));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const wanted = (name) => !process.env.VANTORIL_FIGURES || process.env.VANTORIL_FIGURES.split(',').includes(name);

// The search: screen 4 of the start-up screens with a timespan of 50 years,
// the 384-day cycle, maximum divergence 0. Its target lies 4.7 million days
// before its zero date and no candidate is similar, so both directions make
// all their 999 tries: neither runs out of dates (999 steps of 192 days) nor
// of screens. The native run checks the message that says none was placed,
// and the page's display after each search is the native one pixel for pixel.
const searchSetUp = ['F4', 'E', '5', '0', 'Enter', 'Enter', 'Enter', 'F', 'I', 'Y', '1', 'Y', '0'];
const searchSetUpScript = 'x<F4>E50<Enter><Enter><Enter>FIY1Y0';
const noneSimilar = 'No similar resonances found. Press a key ...';

// One headless run of the script (data folder fresh each time): its
// milliseconds, its log and the text dumps it wrote.
function nativeRun(script, { log = false } = {}) {
  const dir = fs.mkdtempSync(path.join(work, 'run-'));
  fs.writeFileSync(path.join(dir, 'keys'), script);
  const args = ['--clock', clock, '--keys', path.join(dir, 'keys'), '--out', dir, '--data-dir', dir];
  if (log) args.push('--log', path.join(dir, 'log'));
  const started = process.hrtime.bigint();
  const run = spawnSync(headless, args, { stdio: 'pipe' });
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  if (run.status !== 0 && run.status !== 3 && run.status !== 4) throw new Error(`${headless}: ${run.stderr}`);
  const text = (name) => fs.readFileSync(path.join(dir, `${name}.txt`), 'utf8').split('\n');
  const picture = (name) => readPaletteIndexes(path.join(dir, `${name}.png`)).indexes;
  return { ms, log: log ? fs.readFileSync(path.join(dir, 'log'), 'utf8').split('\n') : [], text, picture };
}
// One of the native benchmarks (bench/), median of five: its JSON record.
function nativeBenchmark(program, name) {
  const out = execFileSync(path.join(build, program), [`--benchmark_filter=^${name}$`, '--benchmark_repetitions=5',
    '--benchmark_report_aggregates_only=true', '--benchmark_format=json'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  return JSON.parse(out).benchmarks.find((b) => b.name === `${name}_median`);
}
const nativeMedian = (script, runs = 7) => median(Array.from({ length: runs }, () => nativeRun(script).ms));
async function openPage(context, server) {
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 960 });
  await page.goto(`${server.url}index.html?clock=${clock}`);
  await page.waitForFunction(() => window.vantorilTest && vantorilTest.state.waitingForKey);
  return page;
}

// A key, and the wait for the program's next wait for a key. The wait looks
// every animation frame, or every `polling` ms: a look each frame asks the
// browser for frames, which long work then pays for at its hand-overs.
async function press(page, key, polling = 'raf') {
  const before = await page.evaluate(() => vantorilTest.state.keyWaits);
  await page.keyboard.press(key);
  await page.waitForFunction((n) => vantorilTest.state.waitingForKey && vantorilTest.state.keyWaits > n,
                             { polling }, before);
}

// The time from a keydown to the first tone after it (the beep that ends a
// search), with nothing of the measurement asking for frames meanwhile.
async function timedToKeyTone(page, key) {
  await page.evaluate(() => {
    document.addEventListener('keydown', () => { window.benchKeyAt = performance.now(); }, { capture: true, once: true });
  });
  await press(page, key, 10);
  return page.evaluate(() => (vantorilTest.state.tones.find((t) => t.at >= benchKeyAt) || { at: NaN }).at - benchKeyAt);
}

// The time from a keydown to the paint of its frame and to the browser's
// next frame after it.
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
  }));
}

function line(name, page, native, unit, aim, nativeName) {
  const shown = (v) => (Number.isFinite(v) ? v.toFixed(2) : '-').padStart(9);
  // The core's work per key is no frame: beside it, a ratio means nothing.
  const ratio = Number.isFinite(page) && native > 0 && nativeName !== 'core' ? (page / native).toFixed(2) : '-';
  console.log(`${name.padEnd(40)} page ${shown(page)} ${unit}   ${nativeName.padEnd(6)} ${shown(native)} ${unit}   ratio ${ratio.padStart(6)}   (aim: ${aim})`);
}

(async () => {
  const server = await serve(pageDir);
  const browser = await launch();
  try {
    if (wanted('size')) {
      // What a browser downloads (the page of build-web/, without the test
      // page's hooks and function names), beside the native program stripped.
      const gz = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length / 1024;
      const served = fs.existsSync(path.join(root, 'build-web', 'vantoril.wasm')) ? path.join(root, 'build-web') : pageDir;
      const pageSize = gz(path.join(served, 'vantoril.wasm')) + gz(path.join(served, 'vantoril.js'));
      const nativeProgram = fs.existsSync(path.join(build, 'vantoril')) ? path.join(build, 'vantoril') : headless;
      const stripped = path.join(work, 'stripped');
      execFileSync('strip', ['-o', stripped, nativeProgram]);
      line('.wasm + .js gzipped', pageSize, gz(stripped), 'KiB', '< 1024 KiB', 'native');
    }

    if (wanted('load') || wanted('memory')) {
      const loads = [];
      let memoryAtStart = NaN;
      for (let i = 0; i < 5; i++) {
        const context = await browser.createBrowserContext();
        const page = await openPage(context, server);
        loads.push(await page.evaluate(() => vantorilTest.state.firstPaintAt));
        memoryAtStart = await page.evaluate(() => vantorilTest.memoryBytes() / 1048576);
        await context.close();
      }
      // Native: the driver's peak resident memory, the whole process.
      let nativeMemory = NaN;
      const timed = spawnSync('/usr/bin/time', ['-f', '%M', headless, '--clock', clock, '--keys', '/dev/null', '--out', work,
                                                '--data-dir', work], { encoding: 'utf8' });
      if (timed.status !== null && /(\d+)\s*$/.test(timed.stderr)) nativeMemory = Number(/(\d+)\s*$/.exec(timed.stderr)[1]) / 1024;
      if (wanted('memory')) line('memory at start (native: peak resident)', memoryAtStart, nativeMemory, 'MiB', 'near the need', 'native');
      if (wanted('load')) line('load to the first frame (native: a run)', median(loads), nativeMedian('<shot s>'), 'ms', '< 1500 ms', 'native');
    }

    const context = await browser.createBrowserContext();
    const page = await openPage(context, server);
    await press(page, 'x');

    if (wanted('keys')) {
      // Key to painted frame: the target moved one column. The native
      // figure is the core's work per key in the headless driver.
      const moves = [];
      for (let i = 0; i < 30; i++) moves.push(await timedKey(page, i % 2 ? 'ArrowLeft' : 'ArrowRight'));
      const nativeMove = nativeBenchmark('bench_navigation', 'BM_MoveTargetOneColumnToPresentedFrame').real_time / 1e6;
      line('key to painted frame (median of 30)', median(moves.map((m) => m.painted)), nativeMove, 'ms', '< 16 ms', 'core');
      line('key to the next frame (median of 30)', median(moves.map((m) => m.frame)), nativeMove, 'ms', '< 16 ms', 'core');
      line('key to the next frame (max of 30)', Math.max(...moves.map((m) => m.frame)), nativeMove, 'ms', '< 16 ms', 'core');
      // The window's, from bench/web/window_key_to_frame.sh: a key given to
      // the X server to the window's pixels changed.
      const window = Number(process.env.VANTORIL_WINDOW_KEY_TO_FRAME_MS || NaN);
      line('key to the next frame, beside the window', median(moves.map((m) => m.frame)), window, 'ms', '< 16 ms', 'window');
    }

    if (wanted('native')) {
      // The native search beside the 1,998 samplings it is made of, in turns
      // (bench/resonance.cpp): what the search adds to them natively.
      const out = execFileSync(path.join(build, 'bench_resonance'), ['--benchmark_filter=BM_SearchAgainstItsSamplings',
        '--benchmark_format=json'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
      const record = JSON.parse(out).benchmarks.find((b) => b.name.startsWith('BM_SearchAgainstItsSamplings'));
      const shown = (v) => v.toFixed(2).padStart(9);
      console.log(`${'native search beside its 1998 samplings'.padEnd(40)} search ${shown(record.search_ms)} ms   ` +
                  `samplings ${shown(record.samplings_ms)} ms   ratio ${record.ratio.toFixed(2).padStart(6)}   (aim: <= 1.15)`);
    }

    if (wanted('search')) {
      const native = nativeRun(`${searchSetUpScript}<Enter><text done><shot done>`);
      if (native.text('done')[20].trimEnd() !== noneSimilar) throw new Error('the native search placed a resonance');
      const nativeDisplay = native.picture('done');
      await page.evaluate((text) => { window.benchExpected = text; }, Buffer.from(nativeDisplay).toString('latin1'));
      for (const key of searchSetUp) await press(page, key);
      // The page's searches and the native ones in turns, so that both meet
      // the machine in the same state: on a shared or virtual machine a
      // burst of work can run half again as long at times, for either.
      const searches = [];
      const withSearch = [];
      const withoutSearch = [];
      const runs = Number(process.env.VANTORIL_SEARCHES || 9);
      for (let i = 0; i < runs; i++) {
        if (i > 0) for (const key of ['I', 'Y', '1', 'Y', '0']) await press(page, key);
        searches.push(await timedToKeyTone(page, 'Enter'));
        // The display compared in the page, where the picture is, instead of
        // a copy of its 224,000 pixels sent out through the DevTools
        // protocol after every search.
        const differing = await page.evaluate(() => {
          const shown = vantorilTest.state.frame;
          if (!shown || shown.length !== benchExpected.length) return -1;
          for (let i = 0; i < shown.length; i++) if (shown[i] !== benchExpected.charCodeAt(i)) return i;
          return null;
        });
        if (differing !== null) throw new Error(`the page's search ended with another display than the native one (at ${differing})`);
        await press(page, 'Enter');  // the message's key
        withoutSearch.push(nativeRun(searchSetUpScript).ms);
        withSearch.push(nativeRun(`${searchSetUpScript}<Enter>`).ms);
      }
      line('similarity search, 2 x 999 tries', median(searches), median(withSearch) - median(withoutSearch), 'ms',
           '<= 1.5 x native', 'native');
      line('  the same, best of each', Math.min(...searches), Math.min(...withSearch) - Math.min(...withoutSearch), 'ms',
           '-', 'native');
      if (process.env.VANTORIL_SEARCHES) console.log(`  page searches: ${searches.map((t) => t.toFixed(1)).join(' ')}`);
    }

    if (wanted('floor')) {
      // The search's samplings alone (bench/web/sampling_floor.cpp), built as
      // WebAssembly without Asyncify or anything of the page, beside the
      // same file built natively: what WebAssembly itself costs the search.
      const floorScript = path.join(pageDir, '..', 'bench', 'sampling_floor.js');
      const nativeFloor = path.join(build, 'bench_sampling_floor');
      if (fs.existsSync(floorScript) && fs.existsSync(nativeFloor)) {
        const milliseconds = (text) => Number(/: ([\d.]+) ms/.exec(text)[1]);
        const floorContext = await browser.createBrowserContext();
        const floorPage = await floorContext.newPage();
        const printed = new Promise((resolve) => floorPage.on('console', (m) => {
          if (/candidates/.test(m.text())) resolve(m.text());
        }));
        await floorPage.goto('about:blank');
        await floorPage.addScriptTag({ content: fs.readFileSync(floorScript, 'utf8') });
        const pageFloor = milliseconds(await printed);
        await floorContext.close();
        const native = median(Array.from({ length: 3 }, () => milliseconds(execFileSync(nativeFloor, { encoding: 'utf8' }))));
        line('its samplings alone, without Asyncify', pageFloor, native, 'ms', '-', 'native');
      } else {
        console.log(`(no floor figure: ${floorScript} or ${nativeFloor} is missing)`);
      }
    }

    if (wanted('zoom')) {
      // A continuous approach with factor 2 on screen 12 (15 days): it ends
      // by itself at 92 minutes, after the steps the log counts natively.
      // The page's work per step leaves out the time it slept in the pauses.
      await press(page, 'F12');
      for (const key of ['ArrowUp', 'y', '2']) await press(page, key);
      await page.evaluate(() => {
        window.gaps = [];
        let last = performance.now();
        const tick = (now) => { gaps.push(now - last); last = now; if (gaps.length < 100000) requestAnimationFrame(tick); };
        requestAnimationFrame(tick);
        window.zoomFrom = { at: performance.now(), sleeps: vantorilTest.state.sleeps, slept: vantorilTest.state.sleptMs };
      });
      await press(page, 'Enter');
      const zoom = await page.evaluate(() => ({
        elapsed: vantorilTest.state.keyWaitAt - zoomFrom.at,
        steps: vantorilTest.state.sleeps - zoomFrom.sleeps,
        slept: vantorilTest.state.sleptMs - zoomFrom.slept,
        longest: Math.max(...gaps.slice(1)),
      }));
      const nativeSteps = nativeRun('x<Up>y2<Enter>', { log: true }).log.filter((l) => /^wait [1-9]/.test(l)).length;
      if (nativeSteps !== zoom.steps) throw new Error(`the zoom made ${zoom.steps} steps in the page, ${nativeSteps} natively`);
      // The same zoom in bench/navigation.cpp: its steps a second.
      const nativeStep = 1000 / nativeBenchmark('bench_navigation', 'BM_WholeContinuousApproach').items_per_second;
      line(`continuous zoom, work per step (${zoom.steps})`, (zoom.elapsed - zoom.slept) / zoom.steps, nativeStep, 'ms', '-', 'native');
      line('longest frame gap in that zoom', zoom.longest, nativeStep, 'ms', '< 50 ms', 'native');
    }
    if (wanted('memory')) {
      line('memory after these figures', await page.evaluate(() => vantorilTest.memoryBytes() / 1048576), NaN, 'MiB', '-', 'native');
    }
    await context.close();
  } finally {
    await closeBrowser(browser);
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
})();
