// The page fits its window: Zoom In stops at the largest whole zoom the page holds, a remembered
// zoom too big for the page and a page made smaller both give one that fits; the message buffer
// opens centred over the screen, as the desktop's does over its window, and Escape closes it;
// a dialog opens with the focus on its first control.
import { check, idle, open, press, run } from './lib.mjs';

// Whether the whole picture lies within the page's stage.
async function fits(page) {
  return page.evaluate(function () {
    const screen = document.getElementById('screen').getBoundingClientRect();
    const stage = document.getElementById('stage').getBoundingClientRect();
    return screen.width >= 640 && screen.left >= stage.left && screen.top >= stage.top &&
      screen.right <= stage.right + 0.5 && screen.bottom <= stage.bottom + 0.5;
  });
}
async function width(page) {
  return page.evaluate(function () { return document.getElementById('screen').getBoundingClientRect().width; });
}

async function zoomIn(page) {
  await page.click('#menu-title-Options');
  await page.click('#menu-ZoomIn1');
  await idle(page);
}

await run({
  'Zoom In stops at the largest zoom that fits': async function ({ url, context }) {
    const page = await open(context, url);
    for (const size of [{ width: 1300, height: 900 }, { width: 1400, height: 1300 }, { width: 700, height: 500 }]) {
      await page.setViewportSize(size);
      await page.waitForTimeout(300);
      await idle(page);
      for (let i = 0; i < 6; i++) await zoomIn(page);
      check(await fits(page), 'at ' + size.width + ' x ' + size.height + ' the zoomed picture is cropped');
    }
    await page.setViewportSize({ width: 1400, height: 1300 });
    await page.waitForTimeout(300);
    await idle(page);
    for (let i = 0; i < 6; i++) await zoomIn(page);
    check(await width(page) === 1280, 'the largest zoom of a 1400 x 1300 page is not 2x');
    await page.setViewportSize({ width: 1000, height: 700 });
    await page.waitForTimeout(300);
    await idle(page);
    check(await fits(page) && await width(page) === 640, 'a smaller page kept a zoom that does not fit');
  },
  'a remembered zoom too big for the page gives one that fits': async function ({ url, context }) {
    await context.addInitScript(function () { localStorage.setItem('Tallowen/Vodevudev/Zoom', '6'); });
    const page = await open(context, url);
    check(await fits(page), 'the remembered zoom crops the picture');
  },
  'the message buffer opens over the screen and Escape closes it': async function ({ url, context }) {
    const page = await open(context, url + '?seed=4242');
    await press(page, 'Space');
    await press(page, 'Alt+KeyM');
    const placed = await page.evaluate(function () {
      const buffer = document.getElementById('buffer').getBoundingClientRect();
      const screen = document.getElementById('screen').getBoundingClientRect();
      return { dx: (buffer.left + buffer.right - screen.left - screen.right) / 2,
        dy: (buffer.top + buffer.bottom - screen.top - screen.bottom) / 2 };
    });
    check(Math.abs(placed.dx) <= 2 && Math.abs(placed.dy) <= 2,
      'the buffer is not centred over the screen: ' + JSON.stringify(placed));
    await page.click('#buffer header span');
    await page.keyboard.press('Escape');
    await idle(page);
    check(await page.evaluate(function () {
      return document.getElementById('buffer').hidden &&
        document.getElementById('menu-Messagebuffer1').getAttribute('aria-checked') === 'false';
    }), 'Escape did not close the buffer');
  },
  'a dialog opens with the focus on its first control': async function ({ url, context }) {
    const page = await open(context, url);
    await press(page, 'Alt+KeyO');
    await page.waitForSelector('#Form2');
    const focused = await page.evaluate(function () {
      const at = document.activeElement;
      return { inBody: !!at.closest('#Form2 .body'), id: at.id };
    });
    check(focused.inBody, 'the focus is on ' + focused.id + ', outside the dialog\'s controls');
  }
});
