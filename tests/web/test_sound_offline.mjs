// The music starts with the player's first key and plays non-silent samples through Web Audio;
// after its first visit the page starts without a network, from its service worker's cache.
import { check, idle, open, press, run, screenPixels } from './lib.mjs';

await run({
  'the music plays after the first key': async function ({ url, context }) {
    const page = await open(context, url);
    await press(page, 'Shift');
    await page.waitForFunction(function () {
      const audio = window.vestmoor.audio;
      return audio.context && audio.context.state === 'running' && audio.peak > 1000;
    }, null, { timeout: 15000 });
  },
  'the page starts offline after its first visit': async function ({ url, server, context }) {
    const page = await open(context, url);
    await page.evaluate(async function () {
      await navigator.serviceWorker.ready;
    });
    // A second visit is under the worker's control and fills its cache.
    await page.reload();
    await page.evaluate(function () { return window.vestmoor.ready; });
    await page.waitForFunction(function () { return navigator.serviceWorker.controller !== null; });
    // Only the page's own files are kept: not a replay it fetched, nor its address's query.
    server.files['/game.vmr'] = Buffer.from('a replay');
    const kept = await page.evaluate(async function () {
      await (await fetch('game.vmr')).arrayBuffer();
      await (await fetch('vestmoor.css?again')).text();
      await new Promise(function (resolve) { setTimeout(resolve, 200); });
      const cache = await caches.open('vestmoor-site');
      return (await cache.keys()).map(function (request) { return request.url; });
    });
    check(kept.length > 0 && kept.every(function (address) { return !address.includes('?') && !address.endsWith('.vmr'); }),
      'the cache keeps ' + kept.join(' '));
    await context.setOffline(true);
    await page.reload();
    await page.evaluate(function () { return window.vestmoor.ready; });
    await idle(page);
    const pixels = await screenPixels(page);
    check(pixels.some(function (b) { return b !== 0; }), 'the title is not drawn offline');
    await press(page, 'Space');
    check(!(await screenPixels(page)).equals(pixels), 'Space starts no game offline');
    await context.setOffline(false);
  }
});
