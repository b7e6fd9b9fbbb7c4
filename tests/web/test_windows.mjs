// The page's windows behave as the desktop's, on the same core rules: the editor shows the
// game's value again after a refused Set and leaves the other fields as typed; Mindcraft's
// "(Un) Check All" keeps its own state; two chat lines in a row go out as two lines; the chat
// clock runs on under the Give Item window; a message box answers Escape as its kind says.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { check, idle, open, press, run, tempDir } from './lib.mjs';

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
}

function options(page, id) {
  return page.evaluate(function (id) {
    return Array.from(document.querySelectorAll('#' + id + ' option')).map(function (o) { return o.textContent; });
  }, id);
}

function dialogs(page) {
  return page.evaluate(function () { return window.vestmoor.dialogs(); });
}

async function chatPage(context, url) {
  const work = tempDir();
  execFileSync(process.env.CHAT_SAVE, [work, join(work, 'quests.ppm'), '4242']);
  const page = await open(context, url);
  await loadSavedGame(page, join(work, 'savegame.dat'));
  await press(page, 'KeyC');
  await page.waitForSelector('#Form8');
  return page;
}

await run({
  'a refused editor value shows the game\'s value again and leaves the others as typed': async function ({ url, context }) {
    const work = tempDir();
    execFileSync(process.env.PLAY_HELPER, ['cheater', '4242'], { cwd: work });
    const page = await open(context, url);
    await loadSavedGame(page, join(work, 'savegame.dat'));
    await press(page, 'Shift+Minus');
    await page.waitForSelector('#Form12');
    // Exactly the core's text fields, each with its input length.
    const table = JSON.parse(execFileSync(process.env.WEB_HELPER, ['tables']).toString()).editorFields;
    const fields = await page.evaluate(function () {
      const shown = {};
      for (const input of document.querySelectorAll('#Form12 input[type=text]'))
        shown[input.id] = input.hasAttribute('maxlength') ? Number(input.getAttribute('maxlength')) : 0;
      return shown;
    });
    check(JSON.stringify(Object.keys(fields).sort()) === JSON.stringify(Object.keys(table).sort()),
      'the editor shows the fields ' + Object.keys(fields) + ', the core has ' + Object.keys(table));
    for (const name of Object.keys(table))
      check(fields[name] === table[name], name + ' takes ' + fields[name] + ' characters, not ' + table[name]);
    const strength = await page.inputValue('#Edit5');
    await page.fill('#Edit6', '77');  // typed, never Set
    await page.fill('#Edit5', '-1');
    await page.click('#Button5');     // Set: no attribute is below 0
    await page.waitForSelector('#Form10');
    await press(page, 'Enter');
    await idle(page);
    check(await page.inputValue('#Edit5') === strength,
      'the refused field shows ' + await page.inputValue('#Edit5') + ', not the game\'s ' + strength);
    check(await page.inputValue('#Edit6') === '77', 'the typed points field was refreshed by another Set');
    await page.click('#Button12');    // Kill'em All
    await idle(page);
    check(await page.inputValue('#Edit6') === '77', 'Kill\'em All refreshed a typed field');
    await page.click('#Button1');
    await idle(page);
  },
  'Check All keeps its own state': async function ({ url, context }) {
    const work = tempDir();
    execFileSync(process.env.WEB_HELPER, ['mindcraft', work, '4242']);
    const page = await open(context, url);
    await loadSavedGame(page, join(work, 'savegame.dat'));
    await press(page, 'KeyM');
    await page.waitForSelector('#Form7');
    const boxes = '#CheckListBox1 input';
    const count = await page.locator(boxes).count();
    check(count === 3, count + ' monsters sensed, not 3');
    for (let i = 0; i < count; i++) {
      await page.locator(boxes).nth(i).check();
      await idle(page);
    }
    check(!(await page.isChecked('#CheckBox1')), 'ticking every entry by hand ticked the box');
    // The box goes from clear to ticked, so every entry stays ticked, as on the desktop.
    await page.click('#CheckBox1');
    await idle(page);
    check(await page.isChecked('#CheckBox1'), 'the box did not become ticked');
    for (let i = 0; i < count; i++)
      check(await page.locator(boxes).nth(i).isChecked(), 'entry ' + i + ' was cleared');
    await page.locator(boxes).nth(0).uncheck();
    await idle(page);
    check(await page.isChecked('#CheckBox1'), 'clearing an entry by hand cleared the box');
    await page.click('#CheckBox1');
    await idle(page);
    for (let i = 0; i < count; i++)
      check(!(await page.locator(boxes).nth(i).isChecked()), 'entry ' + i + ' stayed ticked');
    await press(page, 'Escape');
  },
  'two chat lines in a row': async function ({ url, context }) {
    const page = await chatPage(context, url);
    await page.fill('#Edit1', 'hello');
    await page.keyboard.press('Enter');
    await idle(page);
    check(await page.inputValue('#Edit1') === '', 'the input kept "' + await page.inputValue('#Edit1') + '" after Send');
    await page.type('#Edit1', 'bye');
    await page.click('#Button2');
    await idle(page);
    const lines = await options(page, 'ListBox1');
    check(lines.some(function (l) { return /: hello$/.test(l); }), 'no "hello" line: ' + lines);
    check(lines.some(function (l) { return /: bye$/.test(l); }), 'no "bye" line: ' + lines);
    check(!lines.some(function (l) { return l.includes('hellobye'); }), 'the lines ran together: ' + lines);
  },
  'the chat clock runs on under the Give Item window': async function ({ url, context }) {
    // A hundred times the clock's pace: the chat is over after one and a half seconds.
    const page = await chatPage(context, url + '?timescale=100');
    await page.click('#Button3');  // Give Item
    await page.waitForSelector('#Form6');
    await page.waitForFunction(function () {
      return Array.from(document.querySelectorAll('#Form8 #ListBox1 option')).some(function (o) {
        return o.textContent.includes('Time is up');
      });
    }, null, { timeout: 20000 });
    check((await dialogs(page)).join() === 'Form8,Form6', 'the Give Item window closed: ' + await dialogs(page));
    await page.click('#Form6 #Button2');  // Cancel
    await idle(page);
    // The chat ended under the window: only Cancel is left, as on the desktop.
    check(await page.isHidden('#Edit1'), 'the input line is still shown after the chat ended');
    await press(page, 'Escape');
    check((await dialogs(page)).length === 0, 'Escape did not close the chat');
  },
  'a message box answers its kind\'s Escape': async function ({ url, context }) {
    const work = tempDir();
    execFileSync(process.env.WEB_HELPER, ['friendly', work, '4242']);
    const page = await open(context, url);
    await loadSavedGame(page, join(work, 'savegame.dat'));
    await press(page, 'ArrowLeft');
    await page.waitForSelector('#Form10');
    const shown = await page.evaluate(function () {
      return Array.from(document.querySelectorAll('#Form10 button:not(.close)')).filter(function (b) { return !b.hidden; })
        .map(function (b) { return b.id + ' ' + b.textContent; });
    });
    check(shown.join() === 'Button4 Swap,Button2 Yes,Button3 No', 'the question shows ' + shown);
    check(await page.evaluate(function () { return document.activeElement.id; }) === 'Button2', 'Yes has no focus');
    await press(page, 'Escape');  // No: the friend is left alone
    check((await dialogs(page)).length === 0, 'Escape did not answer the question');
  }
});
