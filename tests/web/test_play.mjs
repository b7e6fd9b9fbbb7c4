// Play in the page: walking shows what the desktop game shows after the same keys; a potion is
// drunk in the Inventory dialog; a line is said in the chat and answered; a cheater's prayer
// opens the game editor, whose Open Map shows the whole level; walking into a friendly creature
// asks first, in the middle of the turn, and No leaves it alone.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { check, differingPixels, idle, open, press, readPpm, run, screenPixels, tempDir } from './lib.mjs';

const helper = process.env.WEB_HELPER;

// Puts a saved game made on the desktop into the page (File > Upload saved game) and loads it.
async function loadSavedGame(page, file) {
  await page.click('#menu-title-File');
  const chooser = page.waitForEvent('filechooser');
  await page.click('#menu-UploadGame');
  await (await chooser).setFiles(file);
  await page.waitForFunction(function () {
    const line = document.getElementById('notice');
    return line && line.textContent.includes('in place');
  });
  await idle(page);
  await press(page, 'Alt+KeyL');
  const dialogs = await page.evaluate(function () { return window.vestmoor.dialogs(); });
  check(dialogs.length === 0, 'loading the saved game showed ' + dialogs);
}

const options = function (page, id) {
  return page.evaluate(function (id) {
    return Array.from(document.querySelectorAll('#' + id + ' option')).map(function (o) { return o.textContent; });
  }, id);
};

await run({
  'walking shows the desktop screen for the same keys': async function ({ url, context }) {
    const page = await open(context, url + '?seed=4242');
    const keys = ['Space', 'Digit4', 'Numpad7', 'ArrowLeft', 'Digit8', 'Numpad1'];
    for (const key of keys) await press(page, key);
    const work = tempDir();
    execFileSync(helper, ['screen', join(work, 'walk.ppm'), '4242'].concat(keys));
    const diff = differingPixels(await screenPixels(page), readPpm(join(work, 'walk.ppm')));
    check(diff === 0, 'after walking the screen differs from the desktop in ' + diff + ' pixels');
  },
  'a potion is drunk in the Inventory dialog': async function ({ url, context }) {
    const work = tempDir();
    execFileSync(helper, ['potion', work, '99']);
    const page = await open(context, url);
    await loadSavedGame(page, join(work, 'savegame.dat'));
    await press(page, 'KeyI');
    await page.waitForSelector('#Form4');
    const before = await page.textContent('#Label15');
    const slot = (await options(page, 'ComboBox1'))[0];
    check(/potion \(drinks 2/.test(slot), 'the first slot holds ' + slot);
    await page.click('#Button1');  // Use, with the first slot chosen
    await idle(page);
    const after = await page.textContent('#Label15');
    check(before !== after, 'the hit points stayed ' + after);
    check(/drinks 1/.test((await options(page, 'ComboBox1'))[0]), 'the potion was not drunk');
    await press(page, 'Escape');
    check((await page.evaluate(function () { return window.vestmoor.dialogs(); })).length === 0,
      'Escape did not close the Inventory dialog');
  },
  'a chat line is answered': async function ({ url, context }) {
    const work = tempDir();
    execFileSync(process.env.CHAT_SAVE, [work, join(work, 'quests.ppm'), '4242']);
    const page = await open(context, url);
    await loadSavedGame(page, join(work, 'savegame.dat'));
    await press(page, 'KeyC');
    await page.waitForSelector('#Form8');
    check((await options(page, 'ListBox2')).length > 0, 'nobody is in the chat');
    await page.fill('#Edit1', 'hello');
    await page.keyboard.press('Enter');
    await idle(page);
    const lines = await options(page, 'ListBox1');
    check(lines.some(function (l) { return l.includes('hello'); }), 'the line was not said: ' + lines);
    check(lines.length >= 2, 'nobody answered: ' + lines);
    // The chat's clock runs while the dialog is open.
    await page.waitForTimeout(1500);
    await press(page, 'Escape');
    check((await page.evaluate(function () { return window.vestmoor.dialogs(); })).length === 0,
      'Escape did not close the chat');
  },
  'walking into a friend asks first': async function ({ url, context }) {
    const work = tempDir();
    execFileSync(helper, ['friendly', work, '4242']);
    const page = await open(context, url);
    await loadSavedGame(page, join(work, 'savegame.dat'));
    await press(page, 'ArrowLeft');
    await page.waitForSelector('#Form10');
    check((await page.textContent('#Label1')).includes('attack friendly'), 'no question before the blow');
    await page.click('#Button3');  // No
    await idle(page);
    check((await page.evaluate(function () { return window.vestmoor.dialogs(); })).length === 0,
      'the question stayed open');
    // The turn went on after the answer: the game still takes keys.
    const before = await screenPixels(page);
    await press(page, 'Digit5');
    await press(page, 'KeyL');
    check(!(await screenPixels(page)).equals(before), 'the game took no more keys after the question');
  },
  "a cheater's prayer opens the editor": async function ({ url, context }) {
    const work = tempDir();
    execFileSync(process.env.PLAY_HELPER, ['cheater', '4242'], { cwd: work });
    const page = await open(context, url);
    await loadSavedGame(page, join(work, 'savegame.dat'));
    const before = await screenPixels(page);
    await press(page, 'Shift+Minus');
    await page.waitForSelector('#Form12');
    await page.click('#Button11');  // Open Map
    await idle(page);
    await page.click('#Button1');
    await idle(page);
    check((await page.evaluate(function () { return window.vestmoor.dialogs(); })).length === 0,
      'the editor did not close');
    const diff = differingPixels(before, await screenPixels(page));
    check(diff > 1000, 'Open Map showed no more of the level (' + diff + ' pixels changed)');
  }
});
