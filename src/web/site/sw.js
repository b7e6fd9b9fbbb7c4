// The page's service worker: every file of the page is kept in the browser's cache at the
// first visit, so the game starts without a network afterwards. Online, each request fetches
// the current file and refreshes the cache (only the page's own files: a replay fetched by
// ?replay= or any other file is not kept); offline, the cached file answers.
'use strict';

const CACHE = 'vestmoor-site';
const FILES = [
  './', 'index.html', 'vestmoor.css', 'vestmoor.js', 'vestmoor_web.js', 'vestmoor_web.wasm',
  'manifest.webmanifest', 'icons/vestmoor-16.png', 'icons/vestmoor-32.png', 'icons/vestmoor-48.png',
  'icons/vestmoor-128.png', 'icons/vestmoor-256.png', 'icons/vestmoor.svg'
];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

// The page's own file a URL names (its address without the query), or null.
function pageFile(url) {
  const address = new URL(url);
  address.search = '';
  address.hash = '';
  for (const file of FILES)
    if (new URL(file, self.registration.scope).href === address.href) return address.href;
  return null;
}

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const file = pageFile(request.url);
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok && file) {
      const copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(file, copy); });
    }
    return response;
  }).catch(function () {
    return caches.match(request, { ignoreSearch: true }).then(function (cached) {
      return cached || caches.match('index.html');
    });
  }));
});
