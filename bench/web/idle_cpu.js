// The whole browser's processor time while the page rests: every process of
// Debian's chromium (browser, renderer, GPU, audio and other utilities)
// summed from /proc over 10 s, once after the page's start with no key
// pressed, once after a key and a beep. A figure to read, not a check.
//   node bench/web/idle_cpu.js [TEST_PAGE_DIR]
// (the test page of build-web-cmake/test-page; bench/web/run.sh runs it).
'use strict';
const fs = require('fs');
const path = require('path');
const { launch, closeBrowser, serve } = require('../../tests/web/browser');

const root = path.resolve(__dirname, '../..');
const pageDir = path.resolve(process.argv[2] || path.join(root, 'build-web-cmake/test-page'));
const seconds = 10;
const ticksPerSecond = 100;  // Linux's USER_HZ
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The processes under pid, pid included.
function processTree(pid) {
  const parents = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch (e) { /* ended meanwhile */ }
  }
  const tree = [pid];
  for (let i = 0; i < tree.length; i++) {
    for (const [child, parent] of parents) if (parent === tree[i]) tree.push(child);
  }
  return tree;
}

// User and system time of the processes, in milliseconds.
function cpuMilliseconds(pids) {
  let ticks = 0;
  for (const pid of pids) {
    try {
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch (e) { /* ended meanwhile */ }
  }
  return (ticks * 1000) / ticksPerSecond;
}

async function restingCpu(browser) {
  const pids = processTree(browser.process().pid);
  const before = cpuMilliseconds(pids);
  await sleep(seconds * 1000);
  return cpuMilliseconds(pids) - before;
}

const waitingForKey = (page, n) => page.waitForFunction((k) => window.vantorilTest && vantorilTest.state.waitingForKey &&
                                                             vantorilTest.state.keyWaits > k, { timeout: 20000 }, n);

(async () => {
  const server = await serve(pageDir);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.goto(`${server.url}index.html?clock=2026-01-01T12:00`);
    await waitingForKey(page, 0);
    await sleep(2000);
    const untouched = await restingCpu(browser);
    for (const key of ['x', 'z']) {  // the main display, then a key it refuses: the short beep
      const n = await page.evaluate(() => vantorilTest.state.keyWaits);
      await page.keyboard.press(key);
      await waitingForKey(page, n);
    }
    const afterBeep = await restingCpu(browser);
    const audio = await page.evaluate(() => (vantorilTest.state.audio ? vantorilTest.state.audio.state : 'none'));
    console.log(`whole browser at rest, ${seconds} s: ${untouched.toFixed(0)} ms of processor time before any key, ` +
                `${afterBeep.toFixed(0)} ms after a beep (audio context ${audio})`);
  } finally {
    await closeBrowser(browser);
    server.close();
  }
})();
