// The page draws the desktop's pictures: the title, and the village after Space in a seeded
// game, pixel for pixel as the desktop's end-to-end tests expect them (their screen dump); the
// picture is scaled by whole numbers and grows by one with Zoom In.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { check, differingPixels, idle, open, press, readPpm, run, screenPixels, tempDir } from './lib.mjs';

const screenDump = process.env.SCREEN_DUMP;

await run({
  'the title equals the desktop title': async function ({ url, context }) {
    const page = await open(context, url);
    const work = tempDir();
    execFileSync(screenDump, ['title', join(work, 'title.ppm'), '64']);
    const diff = differingPixels(await screenPixels(page), readPpm(join(work, 'title.ppm')));
    check(diff === 0, 'the title differs from the desktop title in ' + diff + ' pixels');
    const scale = await page.evaluate(function () {
      const c = document.getElementById('screen');
      return [c.getBoundingClientRect().width / 640, getComputedStyle(c).imageRendering];
    });
    check(Number.isInteger(scale[0]) && scale[0] >= 1, 'the screen is scaled by ' + scale[0]);
    check(scale[1] === 'pixelated', 'the screen is smoothed when scaled: ' + scale[1]);
    // The first visit takes the largest zoom that fits; Zoom Out and Zoom In from the Options
    // menu draw the picture one whole step smaller and larger again.
    const zoom = async function (entry) {
      await page.click('#menu-title-Options');
      await page.click('#menu-' + entry);
      await idle(page);
      return page.evaluate(function () {
        return document.getElementById('screen').getBoundingClientRect().width / 640;
      });
    };
    const smaller = await zoom('ZoomOut1');
    check(smaller === scale[0] - 1, 'Zoom Out took the screen from ' + scale[0] + ' to ' + smaller);
    const larger = await zoom('ZoomIn1');
    check(larger === scale[0], 'Zoom In took the screen from ' + smaller + ' to ' + larger);
  },
  'Space in a seeded game shows the desktop village': async function ({ url, context }) {
    const page = await open(context, url + '?seed=4242');
    await press(page, 'Space');
    const work = tempDir();
    execFileSync(screenDump, ['play', join(work, 'play.ppm'), '4242']);
    const diff = differingPixels(await screenPixels(page), readPpm(join(work, 'play.ppm')));
    check(diff === 0, 'the village differs from the desktop game in ' + diff + ' pixels');
  }
});
