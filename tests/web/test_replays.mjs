// Replays move both ways between the page and the desktop: a game played on the page is
// recorded in the desktop's format (File > Download replay) and ends as recorded under
// `autoplay --replay`; a game the desktop recorded plays on the page (File > Watch replay...,
// and ?replay=URL) and the page says it ended as recorded; a damaged replay is refused.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { binaryDir, check, chooseFile, idle, open, press, run, storedFiles, tempDir } from './lib.mjs';

const autoplay = join(binaryDir, 'tools', 'autoplay', 'autoplay');

// A game the desktop's core played and recorded.
function desktopReplay() {
  const work = tempDir();
  execFileSync(autoplay, ['--games', '1', '--turns', '300', '--seed', '77', '--keep-replays',
    '--replay-dir', work, '--quiet']);
  const name = readdirSync(work).find(function (n) { return n.endsWith('.vmr'); });
  check(name, 'autoplay wrote no replay');
  return join(work, name);
}

// The replays the page keeps, name to bytes.
async function keptReplays(page) {
  const files = await storedFiles(page);
  return Object.entries(files).filter(function ([name]) { return name.startsWith('replays/'); });
}

// The number of actions autoplay played of a replay's bytes (keys, answers, file results...);
// it must end as recorded.
function playedAsRecorded(bytes) {
  const file = join(tempDir(), 'game.vmr');
  writeFileSync(file, bytes);
  const out = execFileSync(autoplay, ['--replay', file], { encoding: 'utf8' });
  check(/as recorded/.test(out), 'autoplay --replay says: ' + out);
  return Number(/: (\d+) actions/.exec(out)[1]);
}

async function resultOf(page) {
  await page.waitForSelector('#Form10', { timeout: 120000 });
  const text = await page.textContent('#Form10 .label');
  await page.click('#Button1');
  await idle(page);
  return text;
}

await run({
  "a page game's replay ends as recorded under autoplay --replay": async function ({ url, context }) {
    const page = await open(context, url + '?seed=31');
    for (const key of ['Space', 'Digit4', 'Digit4', 'KeyI', 'Escape', 'Digit7', 'ArrowUp', 'Digit5']) await press(page, key);
    await press(page, 'Alt+KeyS');
    await page.waitForSelector('#Form10');
    await page.click('#Button2');  // Yes: saved, back at the title, the game's replay kept
    await idle(page);
    await page.click('#menu-title-File');
    const download = page.waitForEvent('download');
    await page.click('#menu-DownloadReplay');
    const file = join(tempDir(), (await download).suggestedFilename());
    check(file.endsWith('.vmr'), 'the replay is named ' + file);
    await (await download).saveAs(file);
    const out = execFileSync(autoplay, ['--replay', file], { encoding: 'utf8' });
    check(/as recorded/.test(out), 'autoplay --replay says: ' + out);
  },
  "a game under way keeps its replay so far, which the game's own replay replaces": async function ({ url, context }) {
    const page = await open(context, url + '?seed=31');
    await press(page, 'Space');
    for (let i = 0; i < 54; i++) await press(page, i % 2 ? 'Digit4' : 'Digit6');
    let kept = await keptReplays(page);
    check(kept.length === 1, 'after 55 inputs the page keeps ' + kept.length + ' replays');
    const soFar = playedAsRecorded(kept[0][1]);
    check(soFar >= 50, 'the game so far holds ' + soFar + ' actions');
    await press(page, 'Alt+KeyS');
    await page.waitForSelector('#Form10');
    await page.click('#Button2');  // Yes: saved, back at the title
    await idle(page);
    kept = await keptReplays(page);
    check(kept.length === 1, 'after the game the page keeps ' + kept.length + ' replays');
    const own = playedAsRecorded(kept[0][1]);
    check(own > soFar, "the kept replay is not the game's own: " + own + ' actions, ' + soFar + ' so far');
  },
  'a page closed in the middle of a game leaves its replay': async function ({ url, context }) {
    const page = await open(context, url + '?seed=31');
    for (const key of ['Space', 'Digit4', 'Digit4', 'ArrowUp', 'Digit6']) await press(page, key);
    // The browser hides a page it is closing (or sends to the background, where it may be
    // closed without a word).
    await page.evaluate(function () {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await idle(page);
    await page.close();
    const again = await open(context, url);
    await again.click('#menu-title-File');
    const download = again.waitForEvent('download');
    await again.click('#menu-DownloadReplay');
    const file = join(tempDir(), 'unfinished.vmr');
    await (await download).saveAs(file);
    // The page keeps the game so far every 50 inputs, so only the hidden page kept this one.
    const left = playedAsRecorded(readFileSync(file));
    check(left >= 5, 'the replay left holds ' + left + ' actions');
  },
  'a desktop replay ends as recorded on the page': async function ({ url, server, context }) {
    const file = desktopReplay();
    const page = await open(context, url + '?speed=100000');
    const bufferLines = function () {
      return page.evaluate(function () {
        return Array.from(document.querySelectorAll('#buffer-list li')).map(function (li) { return li.textContent; });
      });
    };
    const before = await bufferLines();
    await chooseFile(page, 'WatchReplay', file);
    const text = await resultOf(page);
    check(text.includes('ended as recorded'), 'the page says: ' + text);
    const after = await bufferLines();
    check(JSON.stringify(after) === JSON.stringify(before), "the replay's message lines stayed: " + after.join(' | '));
    // ?replay=URL plays it at the start.
    server.files['/game.vmr'] = readFileSync(file);
    await page.goto(url + '?speed=100000&replay=game.vmr');
    const fetched = await resultOf(page);
    check(fetched.includes('ended as recorded'), 'with ?replay= the page says: ' + fetched);
  },
  'a damaged replay is refused': async function ({ url, context }) {
    const bytes = readFileSync(desktopReplay());
    const cut = join(tempDir(), 'cut.vmr');
    writeFileSync(cut, bytes.subarray(0, bytes.length >> 1));
    const page = await open(context, url + '?speed=100000');
    await chooseFile(page, 'WatchReplay', cut);
    const text = await resultOf(page);
    check(!text.includes('ended as recorded'), 'a cut replay ended as recorded');
  }
});
