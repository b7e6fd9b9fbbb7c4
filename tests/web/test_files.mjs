// The page's files: Save and quit, a reload of the page, and Load bring the same game back from
// the browser's storage; the downloaded saved game is byte for byte the one the desktop game
// writes for the same seed and keys.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { check, differingPixels, idle, open, press, run, screenPixels, tempDir } from './lib.mjs';

const keys = ['Space', 'Digit4', 'Digit4', 'Digit7', 'ArrowUp'];

async function saveAndQuit(page) {
  await press(page, 'Alt+KeyS');
  await page.waitForSelector('#Form10');
  await page.click('#Button2');  // Yes
  await idle(page);
}

// The map and the status rows; the message rows are not part of a saved game.
function belowMessages(pixels) { return pixels.subarray(640 * 32 * 3); }

await run({
  'save, reload and load bring the game back': async function ({ url, context }) {
    let page = await open(context, url + '?seed=31');
    for (const key of keys) await press(page, key);
    const played = belowMessages(await screenPixels(page));
    await saveAndQuit(page);
    await page.reload();
    await page.evaluate(function () { return window.vestmoor.ready; });
    await idle(page);
    await press(page, 'Alt+KeyL');
    check((await page.evaluate(function () { return window.vestmoor.dialogs(); })).length === 0,
      'the saved game did not load after the reload');
    const diff = differingPixels(played, belowMessages(await screenPixels(page)));
    check(diff === 0, 'the loaded game differs from the saved one in ' + diff + ' pixels');
  },
  'the downloaded saved game is the desktop one': async function ({ url, context }) {
    const page = await open(context, url + '?seed=4242');
    for (const key of keys) await press(page, key);
    await saveAndQuit(page);
    await page.click('#menu-title-File');
    const download = page.waitForEvent('download');
    await page.click('#menu-DownloadGame');
    const work = tempDir();
    const file = join(work, 'downloaded.dat');
    await (await download).saveAs(file);
    execFileSync(process.env.WEB_HELPER, ['save', work, '4242'].concat(keys));
    const web = readFileSync(file), desktop = readFileSync(join(work, 'savegame.dat'));
    check(web.length >= 1050 + 100 * 6016, 'the download holds ' + web.length + ' bytes');
    check(web.equals(desktop), 'the download (' + web.length + ' bytes) differs from the desktop save (' +
      desktop.length + ' bytes)');
  }
});
