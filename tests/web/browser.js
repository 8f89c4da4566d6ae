// Starting Debian's chromium (through the DevTools protocol) or firefox-esr
// (through WebDriver BiDi) under puppeteer-core, and serving a page folder
// on a free port, for the web page's tests and its benchmark.
'use strict';
const { execFileSync, spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

function chromiumPath() {
  if (process.env.VANTORIL_CHROMIUM) return process.env.VANTORIL_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// A fresh profile each time: no kept files, caches or service workers from
// an earlier run; or the profile given, to start a browser again on what an
// earlier one left.
async function launch(extraArgs = [], profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vantoril-chromium-'))) {
  const args = [
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-gpu', '--disable-quic', '--autoplay-policy=no-user-gesture-required',
    `--user-data-dir=${profile}`, ...extraArgs,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir: profile });
  browser.profile = profile;
  return browser;
}

function firefoxPath() {
  if (process.env.VANTORIL_FIREFOX) return process.env.VANTORIL_FIREFOX;
  try {
    return execFileSync('sh', ['-c', 'command -v firefox-esr || command -v firefox'], { encoding: 'utf8' }).trim();
  } catch (error) {
    return '';
  }
}

// Firefox with a fresh profile too. Downloads go to the profile's own
// folder without a question, and sound may play before a click, as in the
// chromium runs.
async function launchFirefox() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vantoril-firefox-'));
  const downloads = path.join(profile, 'downloads');
  fs.mkdirSync(downloads);
  const browser = await puppeteer.launch({
    browser: 'firefox', protocol: 'webDriverBiDi', executablePath: firefoxPath(), headless: true, userDataDir: profile,
    extraPrefsFirefox: {
      'browser.download.folderList': 2, 'browser.download.dir': downloads, 'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false, 'media.autoplay.default': 0,
      'datareporting.policy.dataSubmissionEnabled': false, 'app.update.auto': false,
    },
  });
  browser.profile = profile;
  browser.downloads = downloads;
  return browser;
}

async function closeBrowser(browser) {
  await browser.close();
  fs.rmSync(browser.profile, { recursive: true, force: true });
}

// Closes a browser context and waits until its pages and workers are gone:
// chromium can fail to make the next context ("Session with given id not
// found") while the last one's service worker is still being taken down.
async function closeContext(browser, context) {
  await context.close();
  for (let i = 0; i < 200 && browser.targets().some((t) => t.browserContext() === context); i++) {
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.css': 'text/css',
};

// Serves the folder on 127.0.0.1 on a free port; resolves to the server,
// whose `url` is the page's address. `server.requests` counts what it served.
// With `{ lastModified: true }` it answers as many static servers do: the
// file's time as Last-Modified and no Cache-Control, which lets a browser
// keep an old file fresh for days.
function serve(folder, { lastModified = false } = {}) {
  return new Promise((resolve) => {
    const server = http.createServer((request, response) => {
      const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
      const file = path.join(folder, name === '/' ? 'index.html' : name);
      server.requests++;
      if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
        response.writeHead(404);
        response.end();
        return;
      }
      const type = types[path.extname(file)] || 'application/octet-stream';
      response.writeHead(200, lastModified ? { 'Content-Type': type, 'Last-Modified': fs.statSync(file).mtime.toUTCString() }
        : { 'Content-Type': type, 'Cache-Control': 'no-cache' });
      fs.createReadStream(file).pipe(response);
    });
    server.requests = 0;
    server.listen(0, '127.0.0.1', () => {
      server.url = `http://127.0.0.1:${server.address().port}/`;
      resolve(server);
    });
  });
}

module.exports = { launch, launchFirefox, closeBrowser, closeContext, serve, chromiumPath, firefoxPath };
