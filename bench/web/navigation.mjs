// From navigation to the title drawn, in headless Chromium over localhost: five visits, each
// in a fresh profile (nothing cached), the time of the first picture on the canvas measured
// from the navigation's start. Prints the five times and their median in milliseconds.
import { launch, open, serve } from '../../tests/web/lib.mjs';

const server = await serve();
const times = [];
for (let i = 0; i < 5; i++) {
  const browser = await launch();
  const page = await open(browser.context, server.url);
  times.push(await page.evaluate(function () { return window.vestmoor.firstFrameAt(); }));
  await browser.close();
}
server.close();
const sorted = times.slice().sort(function (a, b) { return a - b; });
console.log('navigation to title (ms): ' + times.map(function (t) { return t.toFixed(0); }).join(' ') +
  '; median ' + sorted[2].toFixed(0));
