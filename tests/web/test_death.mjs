// Deaths on the page: a monster kills the character of a seeded game, the death screen comes,
// the high score is kept, Enter goes back to the title and a new game begins; Hara-kiri in the
// editor does the same; a cheater's
// character is resurrected instead, and every screenshot meanwhile gets a name of its own.
// The page is the checked build: a wait under code left out of Asyncify stops it at once.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { check, chooseFile, idle, menuEnabled, open, press, run, storedFiles, tempDir } from './lib.mjs';

const helper = process.env.WEB_HELPER;

async function loadDoomedGame(page, cheater) {
  const work = tempDir();
  execFileSync(helper, ['doomed', work, '4242'].concat(cheater ? ['cheater'] : []));
  await chooseFile(page, 'UploadGame', join(work, 'savegame.dat'));
  await page.waitForFunction(function () {
    const line = document.getElementById('notice');
    return line && line.textContent.includes('in place');
  });
  await idle(page);
  await press(page, 'Alt+KeyL');
  check(await menuEnabled(page, 'SaveGame1'), 'the doomed game did not load');
}

async function stillRunning(page) {
  return page.evaluate(function () { return document.getElementById('ended').hidden; });
}

await run({
  'a monster kills the character: death screen, high score, title, new game': async function ({ url, context }) {
    const page = await open(context, url + '?seed=7');
    const errors = [];
    page.on('pageerror', function (error) { errors.push(error.message); });
    await loadDoomedGame(page, false);
    for (let i = 0; i < 40 && await menuEnabled(page, 'SaveGame1'); i++) await press(page, 'Digit5');
    check(await stillRunning(page), 'the page stopped at the death: ' + errors.join('; '));
    check(!(await menuEnabled(page, 'SaveGame1')), 'the character did not die');
    const files = await storedFiles(page);
    check(files['hiscore.dat'] && files['hiscore.dat'].length > 0, 'no high score was stored');
    check(!Object.keys(files).some(function (name) { return name.endsWith('.tmp'); }),
      'a temporary file was stored: ' + Object.keys(files));
    await press(page, 'Enter');
    check(await menuEnabled(page, 'StartGame1'), 'Enter did not go back to the title');
    await press(page, 'Space');
    check(await menuEnabled(page, 'SaveGame1'), 'no new game began after the death');
    check(await stillRunning(page) && errors.length === 0, 'the page failed: ' + errors.join('; '));
  },
  "Hara-kiri in the editor records the high score and shows the death screen": async function ({ url, context }) {
    const work = tempDir();
    execFileSync(process.env.PLAY_HELPER, ['cheater', '4242'], { cwd: work });
    const page = await open(context, url + '?seed=7');
    await chooseFile(page, 'UploadGame', join(work, 'savegame.dat'));
    await page.waitForFunction(function () {
      const line = document.getElementById('notice');
      return line && line.textContent.includes('in place');
    });
    await idle(page);
    await press(page, 'Alt+KeyL');
    await press(page, 'Shift+Minus');  // a cheater's prayer opens the editor
    await page.waitForSelector('#Form12');
    await page.click('#Button13');  // Hara-kiri
    await idle(page);
    check(await stillRunning(page), 'the page stopped at Hara-kiri');
    check(!(await menuEnabled(page, 'SaveGame1')), 'Hara-kiri did not end the game');
    check((await storedFiles(page))['hiscore.dat'], 'no high score was stored');
    await press(page, 'Enter');
    check(await menuEnabled(page, 'StartGame1'), 'Enter did not go back to the title');
  },
  'a program that stops silences the page, says so with a reload button and writes nothing': async function ({ url, context }) {
    const page = await open(context, url + '?seed=7');
    await press(page, 'Space');
    await page.waitForFunction(function () { return window.vestmoor.audio.blocks > 0; });
    // The next block of sound meets a trap, as a broken program would.
    await page.evaluate(function () {
      window.Module._WebAudioFill = function () { throw new WebAssembly.RuntimeError('unreachable'); };
    });
    await page.waitForSelector('#ended:not([hidden]) #reload');
    check((await page.textContent('#ended')).includes('stopped on an internal error'), 'the page did not say so');
    check(await page.evaluate(function () { return window.vestmoor.audio.context === null; }), 'the sound goes on');
    const refusal = await page.evaluate(function () { return window.vestmoor.storage.keep('savegame.dat', new Uint8Array(3)); });
    check(refusal.length > 0, 'the stopped page still writes');
    check(!(await storedFiles(page))['savegame.dat'], 'a file was written');
  },
  "a cheater's character is resurrected; each screenshot has its own name": async function ({ url, context }) {
    // Screenshots as text, so the test reads the screen.
    await context.addInitScript(function () { localStorage.setItem('Tallowen/Vodevudev/Screenshot', '1'); });
    const page = await open(context, url + '?seed=7');
    await loadDoomedGame(page, true);
    const names = [];
    let resurrected = false;
    for (let i = 0; i < 40 && !resurrected; i++) {
      await press(page, 'Digit5');
      const download = page.waitForEvent('download');
      await press(page, 'F12');
      const shot = await download;
      names.push(shot.suggestedFilename());
      const file = join(tempDir(), 'shot.txt');
      await shot.saveAs(file);
      resurrected = readFileSync(file, 'latin1').includes('You have been resurrected!');
    }
    check(resurrected, 'the character was not resurrected');
    check(await menuEnabled(page, 'SaveGame1') && await stillRunning(page), 'the game did not go on');
    check(!(await storedFiles(page))['hiscore.dat'], "a cheater's resurrection recorded a high score");
    const expected = names.map(function (_, i) { return 'scr' + String(i).padStart(5, '0') + '.txt'; });
    check(names.join() === expected.join(), 'the screenshots were named ' + names.join());
  }
});
