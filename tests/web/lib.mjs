// What the page's tests share: a static server for build-web/site, Debian's Chromium driven by
// playwright-core (no browser download), and helpers that read the game's canvas, press keys
// and wait until the game is idle.
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';

export const site = process.env.VESTMOOR_SITE;
export const binaryDir = process.env.VESTMOOR_BINARY_DIR;
if (!site || !binaryDir) throw new Error('VESTMOOR_SITE and VESTMOOR_BINARY_DIR must be set');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json'
};

// Serves the site on an ephemeral port of 127.0.0.1; `online.value = false` answers every
// request with a dropped connection, as a missing network does; `files` adds files of a test's
// own (path to bytes).
export async function serve() {
  const online = { value: true };
  const files = {};
  const server = createServer(function (request, response) {
    if (!online.value) { request.socket.destroy(); return; }
    let path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (files[path]) {
      response.writeHead(200, { 'Content-Type': 'application/octet-stream' }).end(files[path]);
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(site, path));
    if (!file.startsWith(normalize(site))) { response.writeHead(403).end(); return; }
    try {
      statSync(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache' });
      response.end(readFileSync(file));
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise(function (resolve) { server.listen(0, '127.0.0.1', resolve); });
  return { url: 'http://127.0.0.1:' + server.address().port + '/', online, files,
    close: function () { server.closeAllConnections(); server.close(); } };
}

// A fresh browser profile each time: no stored files, no settings, no cached page.
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'vestmoor-web-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    acceptDownloads: true,
    viewport: { width: 1300, height: 900 },
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync']
  });
  return { context, close: async function () { await context.close(); rmSync(profile, { recursive: true, force: true }); } };
}

export async function open(context, url) {
  const page = context.pages()[0] || await context.newPage();
  page.on('pageerror', function (error) { console.error('page error:', error.message); });
  await page.goto(url);
  await page.waitForFunction(function () { return window.vestmoor !== undefined; });
  await page.evaluate(function () { return window.vestmoor.ready; });
  await idle(page);
  return page;
}

export async function idle(page) {
  await page.evaluate(function () { return window.vestmoor.idle(); });
}

// The canvas's 640 x 400 pixels as RGB bytes.
export async function screenPixels(page) {
  const data = await page.evaluate(function () {
    const canvas = document.getElementById('screen');
    const rgba = canvas.getContext('2d').getImageData(0, 0, 640, 400).data;
    let text = '';
    for (let i = 0; i < rgba.length; i += 4) text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    return btoa(text);
  });
  return Buffer.from(data, 'base64');
}

export function readPpm(path) {
  const bytes = readFileSync(path);
  // "P6\n640 400\n255\n"
  let at = 0, fields = 0;
  while (fields < 4) {
    while (bytes[at] === 0x20 || bytes[at] === 0x0a) at++;
    while (bytes[at] !== 0x20 && bytes[at] !== 0x0a) at++;
    fields++;
  }
  return bytes.subarray(at + 1);
}

export function differingPixels(a, b) {
  if (a.length !== b.length) return Math.max(a.length, b.length) / 3;
  let count = 0;
  for (let i = 0; i < a.length; i += 3)
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) count++;
  return count;
}

// A key as the player presses it; waits until the game has handled it.
export async function press(page, key) {
  await page.keyboard.press(key);
  await idle(page);
}

export function tempDir() {
  return mkdtempSync(join(tmpdir(), 'vestmoor-web-work-'));
}

// Runs the named cases in order, each in a fresh browser; a failure prints its message and
// the process ends with status 1.
export async function run(cases) {
  const server = await serve();
  let failed = 0;
  for (const [name, body] of Object.entries(cases)) {
    const browser = await launch();
    try {
      await body({ url: server.url, server, context: browser.context });
      console.log('ok   ' + name);
    } catch (error) {
      failed++;
      console.log('FAIL ' + name + ': ' + (error && error.stack || error));
    } finally {
      await browser.close();
    }
  }
  server.close();
  process.exit(failed ? 1 : 0);
}

export function check(condition, message) {
  if (!condition) throw new Error(message);
}

// The files the page keeps in IndexedDB: name (below /vestmoor/) to content as a Buffer.
export async function storedFiles(page) {
  const files = await page.evaluate(function () {
    return new Promise(function (resolve, reject) {
      const request = indexedDB.open('/vestmoor', 21);
      request.onerror = function () { reject(request.error); };
      request.onsuccess = function () {
        const db = request.result;
        const out = {};
        const cursor = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').openCursor();
        cursor.onsuccess = function () {
          const at = cursor.result;
          if (!at) { db.close(); resolve(out); return; }
          if (at.value && at.value.contents) {
            let text = '';
            for (const byte of at.value.contents) text += String.fromCharCode(byte);
            out[String(at.key).replace(/^\/vestmoor\//, '')] = btoa(text);
          }
          at.continue();
        };
      };
    });
  });
  const out = {};
  for (const [name, data] of Object.entries(files)) out[name] = Buffer.from(data, 'base64');
  return out;
}

// The ids of the dialogs open now.
export async function dialogs(page) {
  return page.evaluate(function () { return window.vestmoor.dialogs(); });
}

// Whether the menu entry (its name in the game's menu) can be chosen now.
export async function menuEnabled(page, name) {
  return page.evaluate(function (name) { return !document.getElementById('menu-' + name).disabled; }, name);
}

// Chooses a file in File > the page's entry `entry` (UploadGame, WatchReplay).
export async function chooseFile(page, entry, file) {
  await page.click('#menu-title-File');
  const chooser = page.waitForEvent('filechooser');
  await page.click('#menu-' + entry);
  await (await chooser).setFiles(file);
}
