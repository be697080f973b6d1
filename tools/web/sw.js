// Keyvora's service worker: keeps every file the app loads, so that after one visit it opens offline.
"use strict";

// The build writes its own id here, so that each build keeps its files in a cache of its own and
// the app's script, wasm and data always come from the same build.
const BUILD = "dev";
const CACHE = "keyvora-" + BUILD;
const PREFIX = "keyvora-";
// Files the browser itself asks for, which the page's own list of loaded files does not show.
const SHELL = ["./", "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png"];

self.addEventListener("install", (event) => {
  self.skipWaiting();
  event.waitUntil(caches.open(CACHE).then((cache) => keepAll(cache, SHELL)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n)));
    await self.clients.claim();
  })());
});

// The page sends the files it loaded before this worker took over; they are kept, then the page
// hears that the app can open offline.
self.addEventListener("message", (event) => {
  if (!event.data || event.data.type !== "keep" || !Array.isArray(event.data.urls)) return;
  event.waitUntil((async () => {
    await keepAll(await caches.open(CACHE), event.data.urls);
    if (event.source) event.source.postMessage({ type: "kept" });
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || request.headers.has("range")) return;
  if (new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(cacheFirst(event));
});

// Answers from the cache when it can, and brings the cached copy up to date from the network
// behind it.
async function cacheFirst(event) {
  const cache = await caches.open(CACHE);
  const request = event.request;
  const cached = await cache.match(request, { ignoreSearch: request.mode === "navigate" }) ||
    (request.mode === "navigate" ? await cache.match("./") : undefined);
  const update = fetchAndKeep(cache, request).then(({ response, keeping }) => {
    event.waitUntil(keeping);
    return response;
  });
  if (!cached) return update;
  event.waitUntil(update.catch(() => undefined));
  return cached;
}

// Fetches a request, always asking the server whether the file changed (for an unchanged one it
// answers 304 and the body comes from the browser's HTTP cache), so the cache gets one build. A
// whole, successful answer is copied into the cache while the page reads it (a sample pack streams
// to the app as it arrives); `keeping` ends when the copy is stored.
async function fetchAndKeep(cache, request) {
  const response = await fetch(new Request(request, { cache: "no-cache" }));
  const whole = response.status === 200 && response.type === "basic";
  const keeping = whole ? cache.put(request, response.clone()).catch(warnNotKept(request.url)) : Promise.resolve();
  return { response, keeping };
}

function warnNotKept(url) {
  return (error) => console.warn("Not kept for offline use: " + url + " (" + error + ")");
}

// Keeps each same-origin file not yet in the cache, one at a time; a file that fails is left out
// until the page asks for it again.
async function keepAll(cache, urls) {
  for (const url of new Set(urls.map((u) => new URL(u, self.registration.scope).href))) {
    if (new URL(url).origin !== self.location.origin || await cache.match(url)) continue;
    try {
      await (await fetchAndKeep(cache, new Request(url))).keeping;
    } catch (error) {
      warnNotKept(url)(error);
    }
  }
}
