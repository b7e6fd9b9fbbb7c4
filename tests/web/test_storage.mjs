// The page's saved game is as safe as the desktop's: a bad upload (junk, cut short, bigger than
// the format holds) is refused in the "Load error" box and the previous save stays, in memory
// and in IndexedDB; a second page takes the files over and the older page writes nothing more,
// with Web Locks and without them;
// a failed IndexedDB write shows the error box and play goes on with the old save kept; a failed
// read at the start is told and leads to no write.
import { execFileSync } from 'node:child_process';
import { closeSync, openSync, readFileSync, writeFileSync, ftruncateSync } from 'node:fs';
import { join } from 'node:path';
import { check, chooseFile, dialogs, differingPixels, idle, menuEnabled, open, press, run, screenPixels,
  storedFiles, tempDir } from './lib.mjs';

const keys = ['Space', 'Digit4', 'Digit4', 'Digit7', 'ArrowUp'];

async function saveAndQuit(page) {
  await press(page, 'Alt+KeyS');
  await page.waitForSelector('#Form10');
  await page.click('#Button2');  // Yes
  await idle(page);
}

function belowMessages(pixels) { return pixels.subarray(640 * 32 * 3); }

async function memorySave(page) {
  const data = await page.evaluate(function () {
    try {
      const bytes = window.Module.FS.readFile('/vestmoor/savegame.dat');
      let text = '';
      for (const byte of bytes) text += String.fromCharCode(byte);
      return btoa(text);
    } catch (error) { return null; }
  });
  return data === null ? null : Buffer.from(data, 'base64');
}

// Two pages of the game: the newer one takes the files over, and a save it makes survives a key
// and a save in the older one.
async function newerPageTakesOver(url, context) {
  const older = await open(context, url + '?seed=31');
  await press(older, 'Space');
  const newer = await context.newPage();
  await newer.goto(url + '?seed=32');
  await newer.waitForSelector('#StorageBox');
  check((await newer.textContent('#StorageBox')).includes('open in another page'), 'the second page did not say so');
  await newer.click('#StorageBox #Button1');
  await newer.evaluate(function () { return window.vestmoor.ready; });
  await idle(newer);
  await older.waitForSelector('#ended:not([hidden])');
  check((await older.textContent('#ended')).includes('saves nothing more'), 'the older page did not say it stopped');
  for (const key of keys) await press(newer, key);
  await saveAndQuit(newer);
  const saved = (await storedFiles(newer))['savegame.dat'];
  check(saved && saved.length > 600000, 'the newer page did not save');
  await older.keyboard.press('Digit4');
  await older.keyboard.press('Alt+KeyS');
  await older.waitForTimeout(500);
  check(saved.equals((await storedFiles(newer))['savegame.dat']), 'the older page changed the save');
}

await run({
  'junk, a cut file and an oversized one are refused and the previous save stays': async function ({ url, context }) {
    let page = await open(context, url + '?seed=31');
    for (const key of keys) await press(page, key);
    const played = belowMessages(await screenPixels(page));
    await saveAndQuit(page);
    const saved = (await storedFiles(page))['savegame.dat'];
    check(saved && saved.length > 600000, 'the game was not saved');

    const work = tempDir();
    const junk = join(work, 'junk.dat');
    writeFileSync(junk, Buffer.from(Array.from({ length: 5000 }, function (_, i) { return (i * 7919) & 255; })));
    const cut = join(work, 'cut.dat');
    writeFileSync(cut, saved.subarray(0, saved.length >> 1));
    // One byte more than the format holds: a sparse file, never read whole.
    const big = join(work, 'big.dat');
    const fd = openSync(big, 'w');
    ftruncateSync(fd, 562602651);
    closeSync(fd);
    for (const file of [junk, cut, big]) {
      await chooseFile(page, 'UploadGame', file);
      await page.waitForSelector('#Form10', { timeout: 20000 });
      const caption = await page.textContent('#Form10 header span');
      check(caption === 'Load error', file + ' gave the box "' + caption + '"');
      await page.click('#Button1');
      await idle(page);
      check(saved.equals((await storedFiles(page))['savegame.dat']), file + ' replaced the stored save');
      check(saved.equals(await memorySave(page)), file + ' replaced the save in memory');
    }
    await page.reload();
    await page.evaluate(function () { return window.vestmoor.ready; });
    await idle(page);
    await press(page, 'Alt+KeyL');
    check((await dialogs(page)).length === 0, 'the previous save did not load');
    const diff = differingPixels(played, belowMessages(await screenPixels(page)));
    check(diff === 0, 'the loaded game differs from the saved one in ' + diff + ' pixels');
  },
  'a save made in a newer page survives a key in the older one': async function ({ url, context }) {
    await newerPageTakesOver(url, context);
  },
  'without Web Locks (an address that is not secure) too': async function ({ url, context }) {
    await context.addInitScript(function () { delete Navigator.prototype.locks; });
    await newerPageTakesOver(url, context);
  },
  'without Web Locks, of two pages that start together one holds the files': async function ({ url, context }) {
    await context.addInitScript(function () { delete Navigator.prototype.locks; });
    const pages = [await context.newPage(), await context.newPage()];
    await Promise.all(pages.map(function (page) { return page.goto(url); }));
    // Each page either holds the files (the game is ready) or asks to take them over.
    const decided = async function (page) {
      for (let i = 0; i < 600; i++) {
        const state = await page.evaluate(async function () {
          if (document.getElementById('StorageBox')) return 'asks';
          if (!window.vestmoor) return '';
          const later = new Promise(function (resolve) { setTimeout(function () { resolve(false); }, 50); });
          return (await Promise.race([window.vestmoor.ready.then(function () { return true; }), later])) ? 'holds' : '';
        });
        if (state) return state;
        await page.waitForTimeout(100);
      }
      return 'undecided';
    };
    const said = await Promise.all(pages.map(decided));
    check(said.sort().join() === 'asks,holds', 'the two pages: ' + said.join(', '));
  },
  'a failed write shows the error box, play goes on and the old save stays': async function ({ url, context }) {
    const page = await open(context, url + '?seed=31');
    for (const key of keys) await press(page, key);
    await saveAndQuit(page);
    const saved = (await storedFiles(page))['savegame.dat'];
    await press(page, 'Alt+KeyL');
    await press(page, 'Digit6');
    await page.evaluate(function () {
      IDBObjectStore.prototype.put = function () { throw new DOMException('injected failure', 'QuotaExceededError'); };
    });
    await press(page, 'Alt+KeyS');
    await page.click('#Button2');  // Yes
    await page.waitForSelector('#ErrorBox');
    check((await page.textContent('#ErrorBox')).includes('savegame.dat'), 'the error box does not name the file');
    await page.click('#ErrorBox button');
    await idle(page);
    check(await menuEnabled(page, 'SaveGame1'), 'the game did not go on after the failed save');
    check(saved.equals(await memorySave(page)), 'the save in memory is not the old one');
    const before = await screenPixels(page);
    await press(page, 'KeyL');
    check(!(await screenPixels(page)).equals(before), 'the game took no key after the failed save');
    check(saved.equals((await storedFiles(page))['savegame.dat']), 'the stored save changed');
  },
  'a failed read at the start is told and nothing is written': async function ({ url, context }) {
    await context.addInitScript(function () {
      indexedDB.open = function () { throw new DOMException('injected failure', 'UnknownError'); };
    });
    const page = await context.newPage();
    await page.goto(url + '?seed=31');
    await page.waitForSelector('#Form10');
    check((await page.textContent('#Form10')).includes('could not be read'), 'the player was not told');
    await page.click('#Button1');
    await idle(page);
    for (const key of keys) await press(page, key);
    await press(page, 'Alt+KeyS');
    await page.click('#Button2');
    await page.waitForSelector('#ErrorBox');
    check(await menuEnabled(page, 'SaveGame1'), 'the game did not go on');
  }
});
