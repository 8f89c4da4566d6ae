// The web page in Debian's chromium: the same pictures as the headless
// driver, keys as a browser sends them, the files that last, tones, idle
// processor time, the touch key row, the page without a network, and a
// screen's link opened, made and embedded.
//   node run_tests.js PAGE_DIR HEADLESS_PROGRAM
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launch, launchFirefox, closeBrowser, closeContext, serve, firefoxPath } = require('./browser');
const { readPng, readPaletteIndexes } = require('./png');

const pageDir = path.resolve(process.argv[2] || 'build-web-cmake/test-page');
const headless = path.resolve(process.argv[3] || 'build/vantoril-headless');
// The page as it is published, without the test hooks.
const publicPageDir = path.resolve(process.argv[4] || path.join(pageDir, '../../build-web'));
const clock = '2026-01-01T12:00';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vantoril-web-test-'));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// [SECTION] Driving the page

async function openPage(context, server, query = `?clock=${clock}`) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`  page error: ${error.message}`));
  await page.setViewport({ width: 960, height: 760 });
  await page.goto(server.url + 'index.html' + query);
  await waitForKeyWait(page, 0);
  return page;
}

const keyWaits = (page) => page.evaluate(() => vantorilTest.state.keyWaits);

// Until the program waits for a key again, after `before` waits.
function waitForKeyWait(page, before) {
  return page.waitForFunction((n) => window.vantorilTest && vantorilTest.state.waitingForKey &&
                              vantorilTest.state.keyWaits > n, { timeout: 20000 }, before);
}

// Presses each key (a puppeteer key name, or a text of characters typed one
// by one) and waits until the program asks for the next.
async function press(page, ...keys) {
  for (const key of keys) {
    const named = key.length === 1 || /^(Enter|Escape|Backspace|Space|Tab|Home|End|PageUp|PageDown|Arrow\w+|F\d+)$/.test(key);
    const names = named ? [key] : [...key];
    for (const name of names) {
      const before = await keyWaits(page);
      await page.keyboard.press(name);
      await waitForKeyWait(page, before);
    }
  }
}

const frame = (page) => page.evaluate(() => vantorilTest.frame());
const readFile = (page, name) => page.evaluate((n) => {
  try { return Array.from(FS.readFile('/vantoril/' + n)); } catch (e) { return null; }
}, name);
const announcements = (page) => page.evaluate(() => vantorilTest.state.announcements.slice());

// The headless driver's picture of a script, as palette indexes.
function headlessPicture(script, at = clock, more = []) {
  return headlessRun(script, at, more).picture;
}

// The headless driver's run of a script: its picture (<shot shot>) and the
// folder its files went to.
function headlessRun(script, at = clock, more = []) {
  const dir = fs.mkdtempSync(path.join(work, 'headless-'));
  fs.writeFileSync(path.join(dir, 'keys'), script);
  try {
    execFileSync(headless, ['--clock', at, '--keys', path.join(dir, 'keys'), '--out', dir,
                            '--data-dir', path.join(dir, 'data'), ...more], { stdio: 'pipe' });
  } catch (error) {
    // The script used up is the end of every script here: at the main
    // display (3) or at a dialog, a question or a message (4).
    if (error.status !== 3 && error.status !== 4) throw error;
  }
  const shot = path.join(dir, 'shot.png');
  return { dir, picture: fs.existsSync(shot) ? readPaletteIndexes(shot).indexes : null };
}

function differences(web, native) {
  if (web === null) return 'no frame on the page';
  let count = 0, first = null;
  for (let i = 0; i < native.length; i++) {
    if (web[i] !== native[i]) {
      if (first === null) first = `x ${i % 640}, y ${Math.floor(i / 640)}: page ${web[i]}, driver ${native[i]}`;
      count++;
    }
  }
  return count === 0 ? null : `${count} pixels differ, first at ${first}`;
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// [SECTION] The tests

// Every test runs in chromium; those marked `firefox` run in firefox-esr
// too, through WebDriver BiDi, which has no DevTools protocol (CDP).
const tests = [];
const test = (name, body, options = {}) => tests.push({ name, body, firefox: options.firefox === true });

// The places that cover the host: the same keys and clock, the same picture.
// Only downward graphs: the upward ones take a log10 whose last place
// differs between the two builds' C libraries.
const places = [
  { name: 'the information screen', keys: [], script: '', firefox: true },
  { name: 'the main display of screen 12', keys: ['x'], script: 'x', firefox: true },
  { name: 'a dialog with typed text', keys: ['x', 'M', 'My wave 7'], script: 'xMMy wave 7', firefox: true },
  { name: 'the number-set pages', keys: ['x', 'D', 'D'], script: 'xDD' },
  { name: 'the clipboard view', keys: ['x', 'G', 'Enter'], script: 'xG<Enter><pause>' },
  { name: 'a continuous zoom after two steps', keys: ['x', 'ArrowUp', 'y', '2'], zoom: true,
    script: 'x<Up>y2<Enter><pause><pause>', firefox: true },
];
for (const place of places) {
  test(`the same picture as the headless driver: ${place.name}`, async ({ browser, server }) => {
    const native = headlessPicture(place.script + '<shot shot>');
    const context = await browser.createBrowserContext();
    try {
      const page = await openPage(context, server);
      await press(page, ...place.keys);
      if (place.zoom) {
        await page.evaluate(() => { vantorilTest.state.holdPauses = true; });
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => vantorilTest.state.pauses >= 1);
        await page.evaluate(() => vantorilTest.releasePause());
        await page.waitForFunction(() => vantorilTest.state.pauses >= 2);
      }
      const problem = differences(await frame(page), native);
      check(problem === null, problem);
      if (place.zoom) {
        const before = await keyWaits(page);
        await page.keyboard.press('Escape');
        await waitForKeyWait(page, before);
      }
    } finally {
      await closeContext(browser, context);
    }
  }, { firefox: place.firefox });
}

// The page draws again only the band of rows that changed since its last
// frame: the canvas must come out as a drawing of the whole frame would
// make it, at a size where the linear stage blends each row with the next
// and at one where it only copies.
test('the canvas drawn band by band is the canvas drawn whole', async ({ browser, server }) => {
  const problems = [];
  for (const viewport of [700, 733, 761, 799, 845, 903, 960].map((h) => ({ width: 1280, height: h }))) {
    const context = await browser.createBrowserContext();
    try {
      const page = await openPage(context, server);
      await page.setViewport(viewport);
      await press(page, 'x', 'ArrowRight', 'ArrowRight', 'ArrowLeft', 'M', 'A band');
      const bands = await page.evaluate(() => vantorilTest.state.bandPaints);
      if (bands < 4) problems.push(`${viewport.width} x ${viewport.height}: ${bands} band paints, 4 or more were expected`);
      const difference = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const read = () => canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const banded = read();
        vantorilTest.repaintWhole();
        const whole = read();
        for (let i = 0; i < whole.length; i++) {
          if (banded[i] !== whole[i]) return `x ${(i >> 2) % canvas.width}, y ${Math.floor((i >> 2) / canvas.width)} of ${canvas.width} x ${canvas.height}`;
        }
        return null;
      });
      if (difference !== null) problems.push(`${viewport.width} x ${viewport.height}: the whole drawing differs at ${difference}`);
    } finally {
      await closeContext(browser, context);
    }
  }
  check(problems.length === 0, problems.join('; '));
}, { firefox: true });

// Clocks the browser's own dates would get wrong: a year before 100, BC
// years and Julian dates, read as the headless driver reads them.
const clockPlaces = [
  { clock: '-0043-03-15T12:00J', keys: ['x'], script: 'x' },
  { clock: '1582-10-04T18:30J', keys: ['x', 'A'], script: 'xA' },
  { clock: '0007-06-01T06:00', keys: ['x'], script: 'x' },
];
test('the same picture as the headless driver at a BC, a Julian and an early clock', async ({ browser, server }) => {
  const problems = [];
  for (const place of clockPlaces) {
    const native = headlessPicture(place.script + '<shot shot>', place.clock);
    // A context each: a page would start from the screens the one before kept.
    const context = await browser.createBrowserContext();
    try {
      const page = await openPage(context, server, `?clock=${place.clock}`);
      await press(page, ...place.keys);
      const problem = differences(await frame(page), native);
      if (problem !== null) problems.push(`${place.clock}: ${problem}`);
    } finally {
      await closeContext(browser, context);
    }
  }
  check(problems.length === 0, problems.join('; '));
}, { firefox: true });

// The keystrokes of keys as chromium sends them (CDP modifiers: 1 Alt,
// 2 Ctrl, 4 Meta, 8 Shift), and for firefox the same keys as puppeteer
// names them (`press`: the modifiers held, then the key); the keypad's keys,
// a French layout and Alt+Enter cannot be sent through WebDriver BiDi.
const sentKeys = [
  ...Array.from({ length: 12 }, (_, i) => ({ name: `F${i + 1}`, key: `F${i + 1}`, code: `F${i + 1}`, vk: 112 + i,
                                              press: [`F${i + 1}`],
                                              want: [[0x3B00, 0x3C00, 0x3D00, 0x3E00, 0x3F00, 0x4000, 0x4100, 0x4200,
                                                      0x4300, 0x4400, 0x8500, 0x8600][i]] })),
  { name: 'keypad 8, Num Lock on', key: '8', code: 'Numpad8', text: '8', vk: 104, location: 3, want: [0x4800] },
  { name: 'keypad 8, Num Lock off', key: 'ArrowUp', code: 'Numpad8', vk: 38, location: 3, want: [0x4800] },
  { name: 'keypad 3, Num Lock on', key: '3', code: 'Numpad3', text: '3', vk: 99, location: 3, want: [0x5100] },
  { name: 'keypad Enter', key: 'Enter', code: 'NumpadEnter', text: '\r', vk: 13, location: 3, want: [0xE00D] },
  { name: 'Ctrl+Left', press: ['Control', 'ArrowLeft'], key: 'ArrowLeft', code: 'ArrowLeft', vk: 37, modifiers: 2, want: [0x73E0] },
  { name: 'Ctrl+Right', press: ['Control', 'ArrowRight'], key: 'ArrowRight', code: 'ArrowRight', vk: 39, modifiers: 2, want: [0x74E0] },
  { name: 'Backspace', press: ['Backspace'], key: 'Backspace', code: 'Backspace', vk: 8, want: [0x0E08] },
  { name: 'PgDn', press: ['PageDown'], key: 'PageDown', code: 'PageDown', vk: 34, want: [0x51E0] },
  { name: 'é on a French layout', key: 'é', code: 'Digit2', text: 'é', vk: 50, want: [0x82] },
  { name: 'Shift held with F1', press: ['Shift', 'F1'], key: 'F1', code: 'F1', vk: 112, modifiers: 8, want: [0x5400] },
  { name: 'Shift held with a', press: ['Shift', 'A'], key: 'A', code: 'KeyA', text: 'A', vk: 65, modifiers: 8, want: [0x41] },
  { name: 'Ctrl+C, the browser\'s', press: ['Control', 'c'], key: 'c', code: 'KeyC', vk: 67, modifiers: 2, want: [], allowed: true },
  { name: 'Alt+Enter, full screen', key: 'Enter', code: 'Enter', vk: 13, modifiers: 1, want: [] },
  { name: 'Ctrl+P, a picture', press: ['Control', 'p'], key: 'p', code: 'KeyP', vk: 80, modifiers: 2, want: [] },
];

test('keys as a browser sends them, and the browser\'s own use of them prevented', async ({ browser, server, engine }) => {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, server);
    await press(page, 'x', 'M');  // the title dialog reads whatever comes
    await page.evaluate(() => {
      window.keptAcrossKeys = true;
      window.prevented = [];
      // The key itself, not the modifiers held down before it.
      window.addEventListener('keydown', (event) => {
        if (!['Control', 'Shift', 'Alt', 'Meta'].includes(event.key)) prevented.push(event.defaultPrevented);
      });
    });
    const cdp = engine === 'chromium' ? await page.createCDPSession() : null;
    const problems = [];
    for (const sent of cdp ? sentKeys : sentKeys.filter((k) => k.press)) {
      await page.evaluate(() => { vantorilTest.state.keystrokes = []; prevented.length = 0; });
      if (cdp) {
        const event = { key: sent.key, code: sent.code, windowsVirtualKeyCode: sent.vk, nativeVirtualKeyCode: sent.vk,
                        modifiers: sent.modifiers || 0, location: sent.location || 0 };
        await cdp.send('Input.dispatchKeyEvent', { type: sent.text ? 'keyDown' : 'rawKeyDown', text: sent.text,
                                                   unmodifiedText: sent.text, ...event });
        await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
      } else {
        const held = sent.press.slice(0, -1);
        for (const key of held) await page.keyboard.down(key);
        await page.keyboard.press(sent.press[sent.press.length - 1]);
        for (const key of held.reverse()) await page.keyboard.up(key);
      }
      await sleep(30);
      const got = await page.evaluate(() => ({ keys: vantorilTest.state.keystrokes.slice(), prevented: prevented.slice() }));
      if (JSON.stringify(got.keys) !== JSON.stringify(sent.want))
        problems.push(`${sent.name}: ${got.keys.map((k) => k.toString(16))} for ${sent.want.map((k) => k.toString(16))}`);
      if (!sent.allowed && got.prevented[0] !== true) problems.push(`${sent.name}: the browser's default not prevented`);
      if (sent.allowed && got.prevented[0] !== false) problems.push(`${sent.name}: the browser's own key taken`);
    }
    await page.waitForFunction(() => FS.analyzePath('/vantoril/VANT0001.PNG').exists &&
                               FS.analyzePath('/vantoril/VANT0001-4x3.PNG').exists, { timeout: 5000 })
      .catch(() => problems.push('Ctrl+P saved no picture'));
    check(await page.evaluate(() => window.keptAcrossKeys === true && window.scrollY === 0),
          'F5 reloaded the page or PgDn scrolled it');
    check(problems.length === 0, problems.join('; '));
  } finally {
    await closeContext(browser, context);
  }
}, { firefox: true });

// The display's 16 colours, as the pictures' palette holds them.
const palette = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];

test('the page saves the pictures the window saves: the display with its pixel shape, and at 4:3', async ({ browser, server }) => {
  const native = headlessPicture('x<shot shot>');
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, server);
    await press(page, 'x');
    await page.evaluate(() => document.getElementById('picture').click());
    await page.waitForFunction(() => FS.analyzePath('/vantoril/VANT0001-4x3.PNG').exists, { timeout: 5000 });
    const display = readPng(Buffer.from(await readFile(page, 'VANT0001.PNG')));
    check(display.width === 640 && display.height === 350 && display.bitDepth === 4 && display.colourType === 3,
          `VANT0001.PNG is ${display.width} x ${display.height}, ${display.bitDepth} bits, colour type ${display.colourType}`);
    check(JSON.stringify(display.phys) === '[48,35]', `VANT0001.PNG's pixel shape: ${display.phys}`);
    const problem = differences(Array.from(display.samples), native);
    check(problem === null, `VANT0001.PNG: ${problem}`);
    // Each row of the 4:3 picture blends the display rows it covers; where
    // they are of one colour, it is that colour.
    const seen = readPng(Buffer.from(await readFile(page, 'VANT0001-4x3.PNG')));
    check(seen.width === 640 && seen.height === 480 && seen.colourType === 2 && JSON.stringify(seen.phys) === '[1,1]',
          `VANT0001-4x3.PNG is ${seen.width} x ${seen.height}, colour type ${seen.colourType}, shape ${seen.phys}`);
    let wrong = 0;
    for (let y = 0; y < 480; y++) {
      const first = Math.floor((y * 350) / 480), last = Math.floor(((y + 1) * 350 - 1) / 480);
      for (let x = 0; x < 640; x++) {
        if (native[first * 640 + x] !== native[last * 640 + x]) continue;
        const rgb = palette[native[first * 640 + x]];
        const at = 3 * (y * 640 + x);
        if (seen.samples[at] !== rgb >> 16 || seen.samples[at + 1] !== ((rgb >> 8) & 255) || seen.samples[at + 2] !== (rgb & 255)) wrong++;
      }
    }
    check(wrong === 0, `${wrong} pixels of VANT0001-4x3.PNG are not the display's colour`);
  } finally {
    await closeContext(browser, context);
  }
}, { firefox: true });

const setFileSize = 9 + 12 * 1854;
const titleAt = (screen) => 9 + (screen - 1) * 1854 + 1794;
const titleOf = (bytes, screen) => Buffer.from(bytes.slice(titleAt(screen), titleAt(screen) + 60)).toString('latin1').split('\0')[0];

test('files last: a saved set after a reload, the screens after a closed tab, an upload, a download, refused storage', async ({ browser, server, engine }) => {
  const context = await browser.createBrowserContext();
  try {
    // A set saved with L is there after a reload, and loads.
    let page = await openPage(context, server);
    await press(page, 'x', 'L', 'Enter', 'S', 'Enter', 'MYSET.SCR', 'Enter');
    const saved = await readFile(page, 'MYSET.SCR');
    check(saved !== null && saved.length === setFileSize, `MYSET.SCR holds ${saved && saved.length} bytes`);
    await page.reload();
    await waitForKeyWait(page, 0);
    const reloaded = await readFile(page, 'MYSET.SCR');
    check(JSON.stringify(reloaded) === JSON.stringify(saved), 'MYSET.SCR is not the same after a reload');
    await press(page, 'x', 'L', 'Enter', 'L', 'MYSET.SCR', 'Enter');
    check((await announcements(page)).some((t) => /loaded/i.test(t) && t.includes('MYSET.SCR')),
          `no load announced: ${await announcements(page)}`);

    // A print lasts too.
    await press(page, 'J', 'Enter', 'S', 'Y');
    const printed = await readFile(page, 'PRINTER.TXT');
    check(printed !== null && printed.length > 0, 'nothing printed');
    await page.reload();
    await waitForKeyWait(page, 0);
    check(JSON.stringify(await readFile(page, 'PRINTER.TXT')) === JSON.stringify(printed), 'PRINTER.TXT did not last');
    await press(page, 'x');

    // A change, the tab closed without Quit: the change is there.
    await press(page, 'F1', 'M', 'KEPT', 'Enter');
    await page.close();
    page = await openPage(context, server);
    const last = await readFile(page, 'LASTR123.SCR');
    check(last !== null && titleOf(last, 1) === 'KEPT', `screen 1's title after the closed tab: ${last && titleOf(last, 1)}`);

    // An uploaded set loads.
    const upload = path.join(work, 'UPSET.SCR');
    const made = fs.mkdtempSync(path.join(work, 'upload-'));
    fs.writeFileSync(path.join(made, 'keys'), 'x<F1>MUPLOADED<Enter>L<Enter>S<Enter>UPSET.SCR<Enter>');
    try {
      execFileSync(headless, ['--clock', clock, '--keys', path.join(made, 'keys'), '--out', made, '--data-dir', made], { stdio: 'pipe' });
    } catch (error) { if (error.status !== 3 && error.status !== 4) throw error; }
    fs.copyFileSync(path.join(made, 'UPSET.SCR'), upload);
    await (await page.$('#open-file')).uploadFile(upload);
    await page.waitForSelector('#upload[open]');
    await page.click('#upload-keep');
    await page.waitForFunction(() => FS.analyzePath('/vantoril/UPSET.SCR').exists);
    await press(page, 'x', 'L', 'Enter', 'L', 'UPSET.SCR', 'Enter');
    check((await announcements(page)).some((t) => /loaded/i.test(t) && t.includes('UPSET.SCR')), 'the uploaded set did not load');
    check(JSON.stringify(await readFile(page, 'UPSET.SCR')) === JSON.stringify([...fs.readFileSync(upload)]),
          'the uploaded set is not the file given');

    // A save over a longer file leaves its length and its tail, as on a disk.
    await page.evaluate(() => FS.writeFile('/vantoril/LONG.SCR', new Uint8Array(30000).fill(0xAB)));
    await press(page, 'L', 'Enter', 'S', 'Enter', 'LONG.SCR', 'Enter');
    const long = await readFile(page, 'LONG.SCR');
    check(long.length === 30000 && long[setFileSize - 1] !== 0xAB && long.slice(setFileSize).every((b) => b === 0xAB),
          `LONG.SCR after the save: ${long.length} bytes`);

    // A download gives the bytes of the file.
    let downloads = browser.downloads;
    if (engine === 'chromium') {
      downloads = fs.mkdtempSync(path.join(work, 'downloads-'));
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, browserContextId: context.id });
    }
    await page.evaluate(() => {
      document.getElementById('files').open = true;
      [...document.querySelectorAll('#file-list button')].find((b) => b.getAttribute('aria-label') === 'Download MYSET.SCR').click();
    });
    const downloaded = path.join(downloads, 'MYSET.SCR');
    for (let i = 0; i < 100 && !fs.existsSync(downloaded); i++) await sleep(50);
    check(fs.existsSync(downloaded), 'nothing downloaded');
    await sleep(200);
    check(JSON.stringify([...fs.readFileSync(downloaded)]) === JSON.stringify(saved), 'the download is not the file');

    // Storage that refuses: the program says so, and the old file stays.
    await page.evaluate(() => {
      IDBObjectStore.prototype.put = function () { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
    });
    await page.keyboard.press('Enter');  // the picture's focus back on the canvas is not needed: keys go to the page
    await press(page, 'F2', 'M', 'LOST', 'Enter', 'L', 'Enter', 'S', 'Enter', 'MYSET.SCR', 'Enter');
    const shown = await frame(page);
    check(shown !== null, 'no frame');
    const status = await page.evaluate(() => vantorilTest.state.announcements.slice(-1)[0]);
    check(/not|fail|error/i.test(status || ''), `the refused save was announced as "${status}"`);
    check(JSON.stringify(await readFile(page, 'MYSET.SCR')) === JSON.stringify(saved), 'the refused save changed MYSET.SCR');
    await page.reload();
    await waitForKeyWait(page, 0);
    check(JSON.stringify(await readFile(page, 'MYSET.SCR')) === JSON.stringify(saved), 'the stored MYSET.SCR changed');
    await page.close();
  } finally {
    await closeContext(browser, context);
  }
}, { firefox: true });

test('the Guide control opens the guide, whose pages, links and pictures are all there', async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, server);
    const control = await page.evaluate(() => {
      const link = document.getElementById('guide');
      return link && { href: link.href, target: link.target, text: link.textContent.trim() };
    });
    check(control && control.text === 'Guide' && control.target === '_blank', `the Guide control: ${JSON.stringify(control)}`);
    // Every page the guide reaches from its first, with what each page's
    // links and pictures need.
    const problems = [];
    const reader = await context.newPage();
    reader.on('console', (message) => { if (message.type() === 'error') problems.push(`${reader.url()}: ${message.text()}`); });
    const seen = new Map();
    const queue = [control.href];
    while (queue.length > 0) {
      const url = queue.shift();
      if (seen.has(url)) continue;
      const response = await reader.goto(url);
      if (!response || !response.ok()) { problems.push(`${url}: not there`); seen.set(url, new Set()); continue; }
      const found = await reader.evaluate(async () => {
        const pictures = [...document.images];
        await Promise.all(pictures.map((img) => (img.complete ? null : new Promise((done) => { img.onload = img.onerror = done; }))));
        return {
          ids: [...document.querySelectorAll('[id]')].map((e) => e.id),
          links: [...document.links].map((a) => a.href),
          broken: pictures.filter((img) => img.naturalWidth === 0).map((img) => img.src),
          title: document.title,
          // The guide's stylesheet is there and taken: the page's black.
          styled: getComputedStyle(document.documentElement).backgroundColor === 'rgb(0, 0, 0)',
        };
      });
      seen.set(url, new Set(found.ids));
      if (!found.title) problems.push(`${url}: no title`);
      if (!found.styled) problems.push(`${url}: the guide's style is not applied`);
      for (const src of found.broken) problems.push(`${url}: the picture ${src} is not there`);
      for (const link of found.links) {
        const target = new URL(link);
        if (!target.pathname.includes('/guide/')) continue;
        const bare = target.origin + target.pathname;
        queue.push(bare);
        if (target.hash) problems.push({ url: bare, id: decodeURIComponent(target.hash.slice(1)), from: url });
      }
    }
    const missing = problems.filter((p) => typeof p !== 'string' && !(seen.get(p.url) || new Set()).has(p.id))
      .map((p) => `${p.from}: no #${p.id} in ${p.url}`);
    const messages = problems.filter((p) => typeof p === 'string');
    check(seen.size >= 6, `the guide has only ${[...seen.keys()].join(', ')}`);
    check(messages.length + missing.length === 0, [...messages, ...missing].join('; '));
  } finally {
    await context.close();
  }
});

test('the published page names its Guide control where the window names the documentation\'s folder', async ({ browser }) => {
  const own = await serve(publicPageDir);
  const context = await browser.createBrowserContext();
  const showing = (page, text) => page.waitForFunction((t) => [...document.querySelectorAll('#text-grid .text-row')]
    .some((row) => row.textContent.includes(t)), { timeout: 20000 }, text);
  try {
    const page = await context.newPage();
    await page.goto(own.url + 'index.html');
    await showing(page, 'Press a key to continue');
    const information = (await pageText(page)).map((row) => row.trimEnd());
    check(information.includes('The documentation comes with the program, in') && information.includes('  Guide >'),
          `the information screen: ${information.join(' | ')}`);
    await page.focus('#screen');
    await page.keyboard.press('x');
    await showing(page, 'Screen no. 12');
    await page.keyboard.press('r');
    await showing(page, 'A Brief Guide');
    const help = (await pageText(page)).map((row) => row.trimEnd());
    for (const line of ['    see Guide > resonances.md.', 'Wave factor: See Guide > wave.md.', 'Guide > user-guide.md.',
                        'Guide > calendars.md.']) {
      check(help.includes(line), `the help screen has no "${line}": ${help.join(' | ')}`);
    }
  } finally {
    await context.close();
    own.closeAllConnections();
    own.close();
  }
});

test('tones reach WebAudio as square waves of their frequency and length; the audio rests between them', async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, server);
    await press(page, 'x', 'Z');  // a key the menu refuses: the short beep
    const tones = await page.evaluate(() => vantorilTest.state.tones);
    check(tones.length === 1 && tones[0].frequency === 350 && tones[0].hundredths === 10, JSON.stringify(tones));
    const s = tones[0].scheduled;
    check(s && s.frequency === 350 && s.type === 'square' && Math.abs(s.seconds - 0.1) < 1e-9,
          `WebAudio got ${JSON.stringify(s)}`);
    // A few seconds without a tone: the context is suspended, also after
    // other keys; the next beep resumes it and sounds.
    await sleep(1000);
    await press(page, 'ArrowRight');
    await page.waitForFunction(() => vantorilTest.state.audio.state === 'suspended', { timeout: 5000 })
      .catch(() => { throw new Error('the audio context still runs at rest'); });
    await press(page, 'ArrowLeft', 'Z');
    await page.waitForFunction(() => vantorilTest.state.tones.length === 2, { timeout: 5000 });
    const again = await page.evaluate(() => ({ tone: vantorilTest.state.tones[1], state: vantorilTest.state.audio.state }));
    check(again.tone.scheduled && again.tone.scheduled.frequency === 350 && again.state === 'running',
          `the beep after the rest: ${JSON.stringify(again)}`);
  } finally {
    await context.close();
  }
});

test('Quit ends the program; the page says so and starts it again with the screens as saved', async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, server);
    await press(page, 'x', 'F3', 'M', 'QUITTED', 'Enter', 'Q', 'Enter');
    await page.keyboard.press('x');  // the key after the closing message
    await page.waitForFunction(() => vantorilTest.state.ended);
    check(await page.evaluate(() => getComputedStyle(document.getElementById('ended')).display !== 'none'),
          'the page does not say that the program ended');
    const before = await readFile(page, 'LASTR123.SCR');
    check(before !== null && titleOf(before, 3) === 'QUITTED', 'the screens were not saved at Quit');
    await Promise.all([page.waitForNavigation(), page.click('#again')]);
    await waitForKeyWait(page, 0);
    check(titleOf(await readFile(page, 'LASTR123.SCR'), 3) === 'QUITTED', 'the screens are not back');
  } finally {
    await context.close();
  }
});

// How much processor time the idle page takes is a figure of the page's
// benchmark (bench/web/idle_cpu.js); here only that it draws nothing.
test('the page with no key pressed draws no frames', async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, server);
    await press(page, 'x');
    const paints = await page.evaluate(() => vantorilTest.state.paints);
    await sleep(3000);
    check(await page.evaluate(() => vantorilTest.state.paints) === paints, 'the idle page drew frames');
  } finally {
    await context.close();
  }
});

// Long work hands the browser the thread every 50 ms, so that Escape gets
// through, but paints only every 100 ms, counted from the key that began
// it: a paint costs the work a frame of the browser's. A search of 2 x 999
// tries (screen 4, 50 years, none similar) on a processor slowed eightfold
// runs long enough to show both.
test('long work shows its progress at most ten times a second from its key, and hands over for keys twenty times', async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, server);
    await press(page, 'x', 'F4', 'E', '50', 'Enter', 'Enter', 'Enter', 'F', 'I', 'Y', '1', 'Y', '0');
    const cdp = await page.target().createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 8 });
    await page.evaluate(() => document.addEventListener('keydown', () => { window.searchKeyAt = performance.now(); },
                                                        { capture: true, once: true }));
    await press(page, 'Enter');
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    const seen = await page.evaluate(() => {
      const s = vantorilTest.state;
      const endAt = s.tones[s.tones.length - 1].at;  // the beep that ends the search
      const yields = s.yieldTimes.filter((t) => t > searchKeyAt && t < endAt);
      // A hand-over paints just before it yields; the search's end paints
      // after the last one.
      const paints = s.paintTimes.filter((t) => t > searchKeyAt && t < yields[yields.length - 1]);
      return { keyAt: searchKeyAt, endAt, paints, yields };
    });
    const gaps = (from, times) => times.map((t, i) => t - (i === 0 ? from : times[i - 1]));
    const ms = (values) => values.map((v) => v.toFixed(1)).join(', ');
    check(seen.endAt - seen.keyAt > 300, `the slowed search took only ${(seen.endAt - seen.keyAt).toFixed(0)} ms`);
    check(seen.paints.length >= 1, 'the long search showed no progress');
    // The program's hand-over clock counts whole milliseconds.
    check(gaps(seen.keyAt, seen.paints).every((g) => g >= 98), `paints after ${ms(gaps(seen.keyAt, seen.paints))} ms`);
    check(seen.yields.length >= 4, `only ${seen.yields.length} hand-overs in ${(seen.endAt - seen.keyAt).toFixed(0)} ms`);
    check(gaps(seen.keyAt, seen.yields).every((g) => g >= 48), `hand-overs after ${ms(gaps(seen.keyAt, seen.yields))} ms`);
  } finally {
    await context.close();
  }
});

// [SECTION] Touch, the text grid, full screen and focus

// The headless driver's text dump of a script: the 25 lines of the text grid.
function headlessText(script) {
  const dir = fs.mkdtempSync(path.join(work, 'headless-text-'));
  fs.writeFileSync(path.join(dir, 'keys'), `${script}<text grid>`);
  try {
    execFileSync(headless, ['--clock', clock, '--keys', path.join(dir, 'keys'), '--out', dir,
                            '--data-dir', path.join(dir, 'data')], { stdio: 'pipe' });
  } catch (error) {
    if (error.status !== 3 && error.status !== 4) throw error;
  }
  return fs.readFileSync(path.join(dir, 'grid.txt'), 'utf8').split('\n').slice(0, 25);
}

const pageText = (page) => page.evaluate(() => [...document.querySelectorAll('#text-grid .text-row')].map((r) => r.textContent));

function textDifferences(web, native) {
  const rows = native.map((line, row) => (web[row] === line ? null : `row ${row}: page "${web[row]}", driver "${line}"`));
  const differing = rows.filter((r) => r !== null);
  return differing.length === 0 ? null : `${differing.length} rows differ, first ${differing[0]}`;
}

// A phone in portrait, touch only.
async function openPhone(context, server, width = 390, height = 664) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`  page error: ${error.message}`));
  await page.setViewport({ width, height, hasTouch: true, isMobile: true });
  await page.goto(server.url + `index.html?clock=${clock}`);
  await waitForKeyWait(page, 0);
  return page;
}

// Keys of a screen's keyboard: no code; a character as its text, or, as
// predictive keyboards send it, an "Unidentified" key and then the text.
async function softKey(cdp, key, { unidentified = false } = {}) {
  const character = [...key].length === 1;
  if (unidentified) {
    const event = { key: 'Unidentified', code: '', windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229 };
    await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...event });
    await cdp.send('Input.insertText', { text: key });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
    return;
  }
  const vk = { Enter: 13, Backspace: 8 }[key] || 0;
  const event = { key, code: '', windowsVirtualKeyCode: vk, nativeVirtualKeyCode: vk };
  await cdp.send('Input.dispatchKeyEvent', character ? { type: 'keyDown', text: key, unmodifiedText: key, ...event }
                                                     : { type: 'rawKeyDown', ...event });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
}

async function softKeys(page, cdp, keys, options) {
  for (const key of keys) {
    const before = await keyWaits(page);
    await softKey(cdp, key, options);
    await waitForKeyWait(page, before);
  }
}

const activeId = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

test('with touch: a tap on the picture brings up the keyboard, the row keeps it, and what a soft keyboard commits is typed', async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPhone(context, server);
    const rowShown = () => page.evaluate(() => getComputedStyle(document.getElementById('keys')).display !== 'none');
    check(await rowShown(), 'no key row on a touch screen');
    await page.tap('#screen');
    check(await activeId(page) === 'touch-text', `a tap on the picture gave the focus to "${await activeId(page)}"`);
    const cdp = await page.createCDPSession();
    await softKeys(page, cdp, ['x', 'M', 'A']);
    await softKeys(page, cdp, ['B'], { unidentified: true });
    // A predictive keyboard's word: shown as it grows, typed once committed.
    const before = await keyWaits(page);
    await cdp.send('Input.imeSetComposition', { text: '1', selectionStart: 1, selectionEnd: 1 });
    await cdp.send('Input.imeSetComposition', { text: '12', selectionStart: 2, selectionEnd: 2 });
    await sleep(50);
    check(await keyWaits(page) === before, 'a word still being composed was typed');
    await cdp.send('Input.insertText', { text: '12' });
    await waitForKeyWait(page, before);
    await softKeys(page, cdp, ['Q', 'Backspace']);
    // The row's key leaves the keyboard where it was.
    const beforeRow = await keyWaits(page);
    await page.tap('[data-keystroke="4F00"]');  // End, which the line editor takes
    await waitForKeyWait(page, beforeRow);
    check(await activeId(page) === 'touch-text', `a tap on the row moved the focus to "${await activeId(page)}"`);
    await softKeys(page, cdp, ['Enter']);
    check(await rowShown(), 'the row went, as if a physical keyboard had been used');
    const problem = textDifferences(await pageText(page), headlessText('xMAB12<End><Enter>'));
    check(problem === null, `the title typed on the screen's keyboard: ${problem}`);
    // A physical keyboard makes the row go; a touch of the picture brings it back.
    await page.keyboard.press('ArrowLeft');
    check(!(await rowShown()), 'the row stays with a physical keyboard');
    check(await activeId(page) === 'screen', `with the row gone the keys went to "${await activeId(page)}"`);
    await page.tap('#screen');
    check(await rowShown(), 'the row is not back after a touch of the picture');
  } finally {
    await context.close();
  }
});

test('with touch: keys of a finger\'s size, the picture the phone\'s width in portrait and its height in landscape', async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPhone(context, server);
    const boxes = () => page.evaluate(() => {
      const box = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height }; };
      return { picture: box(document.getElementById('picture-box')), keys: box(document.getElementById('keys')),
               buttons: [...document.querySelectorAll('#keys button')].map(box),
               help: document.querySelector('#help .for-touch').offsetParent !== null };
    });
    let b = await boxes();
    const small = b.buttons.filter((r) => r.width < 44 || r.height < 44);
    check(small.length === 0, `${small.length} keys smaller than 44 x 44 CSS pixels`);
    check(b.picture.width === 390 && b.picture.height >= 290, `portrait: the picture's box is ${b.picture.width} x ${b.picture.height}`);
    check(b.keys.top >= b.picture.bottom, 'portrait: the row is not under the picture');
    check(b.help, 'the help line does not speak of taps');
    await page.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true });
    await sleep(100);
    b = await boxes();
    check(b.picture.height === 390 && b.picture.width >= 500, `landscape: the picture's box is ${b.picture.width} x ${b.picture.height}`);
    check(b.keys.left >= b.picture.right, 'landscape: the row is not beside the picture');
  } finally {
    await context.close();
  }
});

test('the page holds the display\'s text as the headless driver\'s text dump has it, the status row live', async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, server);
    const steps = [
      { keys: [], script: '' },                                   // the information screen
      { keys: ['x'], script: 'x' },                               // the main display
      { keys: ['M', 'My wave 7'], script: 'xMMy wave 7' },        // a question with typed text
      { keys: ['Escape', 'D', 'D'], script: 'xMMy wave 7<Esc>DD' },  // a page of number sets
      { keys: ['Escape', 'C', 'D', '31.02.2026', 'Enter'], script: 'xMMy wave 7<Esc>DD<Esc>CD31.02.2026<Enter>' },  // an error
    ];
    for (const step of steps) {
      await press(page, ...step.keys);
      const problem = textDifferences(await pageText(page), headlessText(step.script));
      check(problem === null, `after "${step.script}": ${problem}`);
    }
    const live = await page.evaluate(() => {
      const rows = document.querySelectorAll('#text-grid .text-row');
      return rows[20].getAttribute('role') === 'status' && [...rows].filter((r) => r.getAttribute('role')).length === 1;
    });
    check(live, 'the status row is not the one live row');
    check(await page.evaluate(() => getComputedStyle(document.getElementById('text-grid')).display !== 'none'),
          'the text is hidden from screen readers too');
  } finally {
    await closeContext(browser, context);
  }
}, { firefox: true });

test('announcements are shown under the picture in a live line', async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, server);
    await press(page, 'x', 'L', 'Enter', 'S', 'Enter', 'SAID.SCR', 'Enter');
    const said = await page.evaluate(() => {
      const line = document.getElementById('announcement');
      return { text: line.textContent, role: line.getAttribute('role'), shown: line.offsetHeight > 0,
               last: vantorilTest.state.announcements.slice(-1)[0] };
    });
    check(said.text !== '' && said.text === said.last && said.role === 'status' && said.shown,
          `the line under the picture: ${JSON.stringify(said)}`);
  } finally {
    await closeContext(browser, context);
  }
}, { firefox: true });

test('full screen keeps Esc for the program and says how to leave it', async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, server);
    await press(page, 'x');
    await page.evaluate(() => {
      window.locked = [];
      const lock = navigator.keyboard.lock.bind(navigator.keyboard);
      navigator.keyboard.lock = (keys) => { locked.push(keys); return lock(keys); };
    });
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
    await page.waitForFunction(() => !document.getElementById('fullscreen-hint').hidden, { timeout: 5000 });
    const hint = await page.evaluate(() => document.getElementById('fullscreen-hint').textContent);
    check(await page.evaluate(() => JSON.stringify(locked)) === '[["Escape"]]', 'Escape was not locked for the page');
    check(/hold Esc/.test(hint), `the hint says "${hint}"`);
    await page.evaluate(() => { vantorilTest.state.keystrokes = []; });
    await press(page, 'C', 'Escape');
    const typed = await page.evaluate(() => vantorilTest.state.keystrokes.slice());
    check(typed.length === 2 && typed[1] === 0x011B, `typed ${typed.map((k) => k.toString(16))} in full screen`);
    check(await page.evaluate(() => document.fullscreenElement !== null), 'Esc left full screen');
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
    check(await activeId(page) === 'screen', 'the keys did not go back to the picture after full screen');
  } finally {
    await context.close();
  }
});

test('after any control the keys go back to the program, every control works from the keyboard, and Alt with a letter is the browser\'s', async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, server);
    await press(page, 'x');
    const hasKeys = () => page.evaluate(() => document.body.classList.contains('program-keys'));
    check(await hasKeys(), 'the picture does not show that it has the keys');
    const problems = [];
    // A click on each control, then a key for the program.
    for (const control of ['#picture', '#files summary']) {
      await page.click(control);
      await page.evaluate(() => { vantorilTest.state.keystrokes = []; });
      await press(page, 'F2');
      const typed = await page.evaluate(() => vantorilTest.state.keystrokes.slice());
      if (typed[0] !== 0x3C00) problems.push(`after ${control}: F2 not typed`);
      if (!(await hasKeys())) problems.push(`after ${control}: the picture shows no keys`);
    }
    // Tab to a control: the picture lets the keys go; Enter and Space are the control's.
    await page.focus('#screen');
    await page.keyboard.press('Tab');
    check(await activeId(page) === 'open-set', `Tab from the picture went to "${await activeId(page)}"`);
    check(!(await hasKeys()), 'the picture shows the keys while a control has them');
    for (const key of ['Enter', 'Space']) {
      await page.focus('#open-set');
      const chooser = page.waitForFileChooser({ timeout: 3000 }).catch(() => null);
      await sleep(100);  // the browser's file chooser intercepted first
      await page.keyboard.press(key);
      const chosen = await chooser;
      if (chosen === null) problems.push(`${key} on "Open set…" opened no file chooser`);
      else await chosen.cancel();
    }
    const filesOpen = () => page.evaluate(() => document.getElementById('files').open);
    const wasOpen = await filesOpen();
    await page.focus('#files summary');
    await page.keyboard.press('Enter');
    const afterEnter = await filesOpen();
    await page.keyboard.press('Space');
    if (afterEnter === wasOpen || (await filesOpen()) !== wasOpen) problems.push('Enter and Space do not open and close the Files list');
    // Alt with a letter: no keystroke, the browser's default not prevented.
    await page.focus('#screen');
    await page.evaluate(() => {
      vantorilTest.state.keystrokes = [];
      window.altPrevented = null;
      window.addEventListener('keydown', (event) => { if (event.altKey && event.code === 'KeyF') altPrevented = event.defaultPrevented; });
    });
    const cdp = await page.createCDPSession();
    const alt = { key: 'f', code: 'KeyF', windowsVirtualKeyCode: 70, nativeVirtualKeyCode: 70, modifiers: 1 };
    await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...alt });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...alt });
    await sleep(50);
    const altTaken = await page.evaluate(() => ({ typed: vantorilTest.state.keystrokes.length, prevented: window.altPrevented }));
    if (altTaken.typed !== 0 || altTaken.prevented !== false) problems.push(`Alt+F: ${JSON.stringify(altTaken)}`);
    check(problems.length === 0, problems.join('; '));
  } finally {
    await context.close();
  }
});

test('the page starts without a network after its first visit', async ({ browser }) => {
  const own = await serve(pageDir);
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, own);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null ||
                               navigator.serviceWorker.ready.then(() => true), { timeout: 20000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    own.closeAllConnections();
    await new Promise((resolve) => own.close(resolve));
    await page.reload();
    await waitForKeyWait(page, 0);
  } finally {
    await context.close();
    own.closeAllConnections();
  }
});

// Chooses `file` in Open set… and answers the name dialog: the name it
// offered and whether it said that a file is replaced.
async function openFromDisk(page, file, answer) {
  await (await page.$('#open-file')).uploadFile(file);
  await page.waitForSelector('#upload[open]');
  const offered = await page.evaluate(() => ({
    name: document.getElementById('upload-name').value,
    replaces: !document.getElementById('upload-replaces').hidden,
    button: document.getElementById('upload-keep').textContent,
  }));
  if (answer === 'cancel') await page.keyboard.press('Escape');
  else await page.click('#upload-keep');
  await page.waitForSelector('#upload:not([open])');
  return offered;
}

const listedFiles = (page) => page.evaluate(() =>
  [...document.querySelectorAll('#file-list li span')].map((s) => s.textContent.split(' (')[0]));

test('files are listed from the start; a file from the disk is kept under the name shown, and a replacement asked first', async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, server);
    const names = await page.evaluate(async () => {
      const { keptName } = await import('./page/files.js');
      return ['my long set name.scr', 'a.scr', 'averyveryverylongname', 'x.longextension', 'résumé 1.scr', 'NAME.TAR.GZ']
        .map(keptName);
    });
    check(JSON.stringify(names) === JSON.stringify(['MYLONGSE.SCR', 'A.SCR', 'AVERYVERYVER', 'X.LONGEXTENS', 'R_SUM_1.SCR', 'NAME.TAR.GZ']),
          `names kept: ${names}`);

    // Saved, then Quit: the next start writes nothing before the list is read.
    await press(page, 'x', 'L', 'Enter', 'S', 'Enter', 'MYSET.SCR', 'Enter', 'Q', 'Enter');
    await page.keyboard.press('x');
    await page.waitForFunction(() => vantorilTest.state.ended);
    await page.reload();
    await waitForKeyWait(page, 0);
    check((await listedFiles(page)).includes('MYSET.SCR'), `after a reload the Files list holds ${await listedFiles(page)}`);
    const saved = await readFile(page, 'MYSET.SCR');

    const disk = fs.mkdtempSync(path.join(work, 'disk-'));
    fs.writeFileSync(path.join(disk, 'my long set name.scr'), 'long');
    let offered = await openFromDisk(page, path.join(disk, 'my long set name.scr'), 'keep');
    check(offered.name === 'MYLONGSE.SCR' && !offered.replaces, `offered ${JSON.stringify(offered)}`);
    await page.waitForFunction(() => FS.analyzePath('/vantoril/MYLONGSE.SCR').exists);
    await page.waitForFunction(() => [...document.querySelectorAll('#file-list li span')].some((s) => s.textContent.startsWith('MYLONGSE.SCR')));

    fs.writeFileSync(path.join(disk, 'myset.scr'), 'other');
    offered = await openFromDisk(page, path.join(disk, 'myset.scr'), 'cancel');
    check(offered.name === 'MYSET.SCR' && offered.replaces && offered.button === 'Replace', `offered ${JSON.stringify(offered)}`);
    await sleep(200);
    check(JSON.stringify(await readFile(page, 'MYSET.SCR')) === JSON.stringify(saved), 'a cancelled replacement changed MYSET.SCR');
    await openFromDisk(page, path.join(disk, 'myset.scr'), 'keep');
    await page.waitForFunction(() => FS.readFile('/vantoril/MYSET.SCR').length === 5);
  } finally {
    await context.close();
  }
});

// [SECTION] Ways of ending

// Screen 1's title in the stored LASTR123.SCR, read from the browser's
// storage itself (null while there is none).
const storedTitle = (page) => page.evaluate(() => new Promise((resolve) => {
  const open = indexedDB.open('/vantoril');
  open.onerror = () => resolve(null);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(null); return; }
    const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/vantoril/LASTR123.SCR');
    get.onsuccess = () => {
      db.close();
      const c = get.result && get.result.contents;
      resolve(c ? String.fromCharCode(...c.slice(9 + 1794, 9 + 1794 + 60)).split('\0')[0] : null);
    };
    get.onerror = () => { db.close(); resolve(null); };
  };
}));

test('the screens are kept when the page is hidden and the browser then killed', async ({ server }) => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vantoril-chromium-'));
  let browser = await launch([], profile);
  try {
    const page = await openPage(browser.defaultBrowserContext(), server);
    await press(page, 'x', 'F1', 'M', 'HIDDEN', 'Enter');
    const other = await browser.newPage();
    await other.bringToFront();
    // A hidden page draws no animation frames, so its waits poll by time.
    await page.waitForFunction(() => document.visibilityState === 'hidden', { polling: 100 });
    for (let i = 0; i < 50 && (await storedTitle(page)) !== 'HIDDEN'; i++) await sleep(100);
    // The program goes on after the save: it waits for the next key.
    await page.waitForFunction(() => vantorilTest.state.waitingForKey, { polling: 100, timeout: 5000 });
    browser.process().kill('SIGKILL');
    await new Promise((resolve) => browser.process().once('exit', resolve)).catch(() => {});
    browser = await launch([], profile);
    const again = await openPage(browser.defaultBrowserContext(), server);
    const last = await readFile(again, 'LASTR123.SCR');
    check(last !== null && titleOf(last, 1) === 'HIDDEN', `screen 1's title after the kill: ${last && titleOf(last, 1)}`);
  } finally {
    await closeBrowser(browser).catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('a second tab says the program runs in the first and brings it over, the first saving its screens', async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  try {
    const first = await openPage(context, server);
    await press(first, 'x', 'F1', 'M', 'FIRST', 'Enter');
    const second = await context.newPage();
    await second.goto(server.url + `index.html?clock=${clock}`);
    await second.waitForSelector('#elsewhere:not([hidden])', { timeout: 10000 });
    await sleep(300);
    check(await second.evaluate(() => !window.vantorilTest), 'the second tab started the program over the first');
    check(await first.evaluate(() => !vantorilTest.state.ended), 'the first tab stopped before it was asked');
    await second.click('#bring-here');
    await first.waitForFunction(() => vantorilTest.state.ended, { polling: 100, timeout: 20000 }).catch(async () => {
      const state = await first.evaluate(() => JSON.stringify({ ...vantorilTest.state, frame: undefined, audio: undefined,
        visibility: document.visibilityState }));
      throw new Error(`the first tab did not end when asked: ${state}`);
    });
    await waitForKeyWait(second, 0);
    const last = await readFile(second, 'LASTR123.SCR');
    check(last !== null && titleOf(last, 1) === 'FIRST', `the second tab has screen 1 as ${last && titleOf(last, 1)}`);
    check(await first.evaluate(() => /another tab/.test(document.querySelector('#ended p').textContent)),
          'the first tab does not say where the program went');
  } finally {
    await context.close();
  }
});

test('the page runs whole under its Content-Security-Policy; the manifest names the page and its installable icons', async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
      window.violations = [];
      document.addEventListener('securitypolicyviolation', (e) => window.violations.push(`${e.violatedDirective} ${e.blockedURI}`));
    });
    await page.goto(server.url + `index.html?clock=${clock}`);
    await waitForKeyWait(page, 0);
    await press(page, 'x', 'Z', 'F1', 'M', 'CSP', 'Enter');
    await page.click('#picture');
    await page.waitForFunction(() => FS.analyzePath('/vantoril/VANT0001.PNG').exists, { timeout: 5000 });
    const seen = await page.evaluate(() => ({
      policy: document.querySelector('meta[http-equiv="Content-Security-Policy"]').content,
      styled: getComputedStyle(document.getElementById('bar')).display === 'flex',
      violations: window.violations,
    }));
    check(/script-src 'self' 'wasm-unsafe-eval';/.test(seen.policy) && !/'unsafe-(inline|eval)'/.test(seen.policy),
          `the policy: ${seen.policy}`);
    check(seen.styled, 'the page\'s style block was refused');
    check(seen.violations.length === 0, `refused by the policy: ${seen.violations}`);

    const manifest = JSON.parse(fs.readFileSync(path.join(pageDir, 'manifest.webmanifest'), 'utf8'));
    check(typeof manifest.id === 'string' && manifest.id !== '', 'the manifest has no id');
    for (const [size, purpose] of [[192, 'any'], [512, 'any'], [192, 'maskable'], [512, 'maskable']]) {
      const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}` && (i.purpose || 'any') === purpose);
      check(icon, `no ${purpose} icon of ${size} pixels`);
      const png = fs.readFileSync(path.join(pageDir, icon.src));
      check(png.readUInt32BE(16) === size && png.readUInt32BE(20) === size, `${icon.src} is not ${size} pixels square`);
    }
  } finally {
    await context.close();
  }
});

// [SECTION] New builds and deployments

// A copy of the page as another build: each of index.html, the page's
// start module and the program marks the document with `mark`, and sw.js
// lists the copy's files as its build does. Its files carry `age` days old
// times.
function pageBuild(dir, mark, ageDays) {
  fs.cpSync(pageDir, dir, { recursive: true });
  const edit = (name, change) => fs.writeFileSync(path.join(dir, name), change(fs.readFileSync(path.join(dir, name), 'utf8')));
  edit('index.html', (t) => t.replace('<html lang="en">', `<html lang="en" data-page-build="${mark}">`));
  edit('page/main.js', (t) => `${t}\ndocument.documentElement.dataset.modulesBuild = '${mark}';\n`);
  edit('vantoril.js', (t) => `${t}\ndocument.documentElement.dataset.programBuild = '${mark}';\n`);
  edit('sw.js', (t) => t.replace(/const build = (\{[\s\S]*?\n\});/, (_, json) => {
    const build = JSON.parse(json);
    const sha = (name) => require('crypto').createHash('sha256').update(fs.readFileSync(path.join(dir, name))).digest('hex');
    for (const name of Object.keys(build.files)) build.files[name] = sha(name);
    build.id = sha('index.html').slice(0, 8) + sha('vantoril.js').slice(0, 8);
    return `const build = ${JSON.stringify(build, null, 2)};`;
  }));
  const then = new Date(Date.now() - ageDays * 86400000);
  const touch = (d) => fs.readdirSync(d, { withFileTypes: true }).forEach((e) => {
    const p = path.join(d, e.name);
    if (e.isDirectory()) touch(p);
    fs.utimesSync(p, then, then);
  });
  touch(dir);
}

// The builds that made the document now shown (null while it loads).
async function buildsShown(page) {
  try {
    return await page.evaluate(() => {
      const d = document.documentElement.dataset;
      if (!d.programBuild || !window.vantorilTest || !vantorilTest.state.waitingForKey) return null;
      return [d.pageBuild, d.modulesBuild, d.programBuild];
    });
  } catch (e) {
    return null;  // a navigation between
  }
}

async function waitForBuilds(page) {
  for (let i = 0; i < 200; i++) {
    const shown = await buildsShown(page);
    if (shown !== null) return shown;
    await sleep(100);
  }
  throw new Error('the page did not start');
}

const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });

// Taken at the next start (the second reload), or at once with Use it now,
// which saves the screens first.
for (const way of ['the next start', 'Use it now']) {
  test(`a new build served with old file times is taken whole, at ${way}`, async ({ browser }) => {
    const dir = fs.mkdtempSync(path.join(work, 'site-'));
    fs.rmSync(dir, { recursive: true });
    pageBuild(dir, '1', 60);
    const site = await serve(dir, { lastModified: true });
    const context = await browser.createBrowserContext();
    try {
      const page = await openPage(context, site);
      await controlled(page);
      fs.rmSync(dir, { recursive: true });
      pageBuild(dir, '2', 30);
      const seen = [];
      await page.reload();
      seen.push(await waitForBuilds(page));
      await page.waitForFunction(() => !document.getElementById('update').hidden, { timeout: 20000 })
        .catch(() => { throw new Error(`the page did not say that a new build is there (shown: ${seen})`); });
      if (way === 'Use it now') {
        await press(page, 'x', 'F1', 'M', 'BEFORE', 'Enter');
        await page.click('#update-now');
      } else {
        await page.reload();
      }
      let shown = await waitForBuilds(page);
      for (let i = 0; i < 50 && shown[2] !== '2'; i++) {
        await sleep(100);
        shown = await waitForBuilds(page);
      }
      seen.push(shown);
      check(seen.every((s) => s[0] === s[1] && s[1] === s[2]), `a mix of builds: ${JSON.stringify(seen)}`);
      check(shown[2] === '2', `still the old build: ${JSON.stringify(seen)}`);
      if (way === 'Use it now') {
        const last = await readFile(page, 'LASTR123.SCR');
        check(last !== null && titleOf(last, 1) === 'BEFORE', `screen 1 in the new build: ${last && titleOf(last, 1)}`);
      }
    } finally {
      await context.close();
      site.closeAllConnections();
      site.close();
    }
  });
}

test('two deployments on one site both start without a network', async ({ browser }) => {
  const root = fs.mkdtempSync(path.join(work, 'sites-'));
  pageBuild(path.join(root, 'vantoril'), 'main', 0);
  pageBuild(path.join(root, 'beta'), 'beta', 0);
  const site = await serve(root);
  const context = await browser.createBrowserContext();
  try {
    for (const where of ['vantoril', 'beta']) {
      const page = await openPage(context, { url: `${site.url}${where}/` });
      await controlled(page);
      await page.close();
    }
    site.closeAllConnections();
    await new Promise((resolve) => site.close(resolve));
    for (const where of ['vantoril', 'beta']) {
      const page = await context.newPage();
      await page.goto(`${site.url}${where}/index.html?clock=${clock}`).catch((e) => { throw new Error(`${where} offline: ${e.message}`); });
      check((await waitForBuilds(page))[2] === (where === 'vantoril' ? 'main' : 'beta'), `${where} started another build`);
      await page.close();
    }
  } finally {
    await context.close();
    site.closeAllConnections();
  }
});

// [SECTION] A screen's link

// A downward graph (see above): a Julian date BC, a title beyond ASCII.
const sharedLink = 'cal=J&zero=2000-01-01T06:00&target=-0043-03-15T06:00&span=400&col=100&set=Quorina' +
                   '&factor=60&type=down&title=Ides%20%C3%A9';

test('a page opened with a link draws the headless driver\'s picture of --screen, and Link gives that link', async ({ browser, server }) => {
  const native = headlessRun('x<shot shot><link link>', clock, ['--screen', sharedLink]);
  const written = fs.readFileSync(path.join(native.dir, 'link.txt'), 'utf8').trim();
  check(written === sharedLink, `the driver wrote ${written}`);
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, server, `?clock=${clock}#${sharedLink}`);
    await press(page, 'x');
    const problem = differences(await frame(page), native.picture);
    check(problem === null, problem);
    await page.click('#link');
    await page.waitForFunction(() => !document.getElementById('link-text').hidden);
    const shown = await page.evaluate(() => document.getElementById('link-text').value);
    const address = `${server.url}index.html?clock=${clock}`;
    check(shown === `${address}#${written}`, `the Link control shows ${shown}`);
    // The keys stay the program's; a click on the link selects it whole.
    check(await page.evaluate(() => document.activeElement === document.getElementById('screen')),
          'the Link control kept the keys from the program');
    await page.click('#link-text');
    const selected = await page.evaluate(() => {
      const box = document.getElementById('link-text');
      return document.activeElement === box && box.selectionStart === 0 && box.selectionEnd === box.value.length;
    });
    check(selected, 'a click on the link does not select it for copying');
    await page.waitForFunction(() => vantorilTest.state.announcements.some((t) => /^link to this screen/.test(t)));
    // A moved target: the link follows the screen on display, and opens it again.
    await page.focus('#screen');
    await press(page, 'ArrowRight', 'ArrowRight');
    await page.click('#link');
    const moved = await page.evaluate(() => document.getElementById('link-text').value);
    check(moved !== shown && moved.startsWith(`${address}#`), `after a move the link is ${moved}`);
    const again = headlessRun('x<link link>', clock, ['--screen', moved]);
    check(fs.readFileSync(path.join(again.dir, 'link.txt'), 'utf8').trim() === moved.split('#')[1],
          'the moved screen\'s link does not open the same screen');
  } finally {
    await context.close();
  }
});

test('a link that cannot be read is named on the page, which starts as usual', async ({ browser, server }) => {
  const native = headlessPicture('x<shot shot>');
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, server, `?clock=${clock}#target=2023-02-29T06:00`);
    const said = await page.evaluate(() => {
      const p = document.getElementById('link-problem');
      return p.hidden ? null : p.textContent;
    });
    check(said !== null && said.includes('there is no such date in the Gregorian calendar'), `the page says: ${said}`);
    await press(page, 'x');
    const problem = differences(await frame(page), native);
    check(problem === null, problem);
    // An embedded graph says it too, over its picture, instead of showing
    // another graph without a word.
    const embedded = await openPage(context, server, `?clock=${clock}#embed&target=2023-02-29T06:00`);
    const shown = await embedded.evaluate(() => {
      const p = document.getElementById('link-problem');
      return p.hidden || p.getBoundingClientRect().height === 0 ? null : p.textContent;
    });
    check(shown !== null && shown.includes('there is no such date'), `the embedded page says: ${shown}`);
  } finally {
    await context.close();
  }
});

test('the embedded page shows the picture alone, links to the full page and writes nothing to storage', async ({ browser, server }) => {
  const native = headlessPicture('x<shot shot>', clock, ['--screen', sharedLink]);
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, server, `?clock=${clock}#embed&${sharedLink}`);
    // The information screen is passed by itself.
    const problem = differences(await frame(page), native);
    check(problem === null, problem);
    const layout = await page.evaluate(() => ({
      bar: getComputedStyle(document.getElementById('bar')).display,
      full: document.getElementById('full-page').hidden ? null : document.getElementById('full-page').href,
      screen: document.getElementById('screen').getBoundingClientRect().height,
    }));
    check(layout.bar === 'none', 'the embedded page shows its controls');
    check(layout.full === `${server.url}index.html?clock=${clock}#${sharedLink}`, `the full page's link: ${layout.full}`);
    check(layout.screen > 700, `the picture is ${layout.screen} px high in a 760 px frame`);
    await press(page, 'ArrowRight', 'L', 'Enter', 'S', 'Enter', 'EMBED.SCR', 'Enter');
    const kept = await page.evaluate(async () => ({
      databases: (await indexedDB.databases()).map((d) => d.name),
      local: localStorage.length,
      session: sessionStorage.length,
      caches: (await caches.keys()).length,
      workers: (await navigator.serviceWorker.getRegistrations()).length,
    }));
    check(kept.databases.length === 0 && kept.local === 0 && kept.session === 0 && kept.caches === 0 && kept.workers === 0,
          `the embedded page kept ${JSON.stringify(kept)}`);
    await page.close();
    // The same site opened in full afterwards finds nothing the embed made.
    const full = await openPage(context, server);
    check(await readFile(full, 'EMBED.SCR') === null && await readFile(full, 'LASTR123.SCR') === null,
          'the embedded page left files behind');
  } finally {
    await context.close();
  }
});

// [SECTION] Running them

// Runs the tests in one browser; the number passed and failed.
async function runIn(engine, browser, server, chosen) {
  let failed = 0, passed = 0;
  for (const t of chosen) {
    const name = engine === 'chromium' ? t.name : `${engine}: ${t.name}`;
    const started = Date.now();
    try {
      await t.body({ browser, server, engine });
      passed++;
      console.log(`ok - ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (error) {
      failed++;
      console.log(`not ok - ${name}: ${error.message}`);
    }
  }
  return { passed, failed };
}

(async () => {
  const only = process.env.VANTORIL_WEB_TESTS ? new RegExp(process.env.VANTORIL_WEB_TESTS) : null;
  const chosen = tests.filter((t) => !only || only.test(t.name));
  const server = await serve(pageDir);
  let passed = 0, failed = 0;
  const add = (counts) => { passed += counts.passed; failed += counts.failed; };
  const engines = (process.env.VANTORIL_WEB_ENGINES || 'chromium,firefox').split(',');
  if (engines.includes('chromium')) {
    const browser = await launch();
    add(await runIn('chromium', browser, server, chosen));
    await closeBrowser(browser);
  }
  const inFirefox = chosen.filter((t) => t.firefox);
  if (engines.includes('firefox') && inFirefox.length > 0) {
    if (firefoxPath() === '') {
      // A machine without firefox-esr skips its part; under CI it fails.
      console.log(`${process.env.CI ? 'not ok' : 'skip'} - firefox: no firefox-esr (Debian's package firefox-esr)`);
      if (process.env.CI) failed++;
    } else {
      const browser = await launchFirefox();
      add(await runIn('firefox', browser, server, inFirefox));
      await closeBrowser(browser);
    }
  }
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
})();
