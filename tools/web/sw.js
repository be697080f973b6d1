// Keyvora's service worker: keeps every file the app loads, so that after one visit it opens offline
// and a later visit downloads nothing that it holds already.
"use strict";

// The build writes the site's files here, each with the hash of its content ("samples/Piano.pack":
// "3f2a..."). A file is kept under its hash, so a kept copy is always the content this build lists:
// it is served from the cache without asking the server, and a new build downloads only what changed.
const FILES = {};
const CACHE = "keyvora-content";
const PREFIX = "keyvora-";
// Files the browser itself asks for, which the page's own list of loaded files does not show.
const SHELL = ["./", "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png"];
// The copies being stored now, by key, so that a file is fetched and stored once.
const storing = new Map();

// The site's path of a URL of this origin ("index.html" for the page itself), or null.
function sitePath(url) {
  const scope = new URL(self.registration.scope);
  const target = new URL(url, scope);
  if (target.origin !== scope.origin || !target.pathname.startsWith(scope.pathname)) return null;
  const path = decodeURIComponent(target.pathname.slice(scope.pathname.length));
  return path === "" || path.endsWith("/") ? path + "index.html" : path;
}

// The cache's key of a listed file: its path and its content's hash; null for a file not listed.
function contentKey(url) {
  const path = sitePath(url);
  if (path === null || !Object.hasOwn(FILES, path)) return null;
  return new URL(path + "?content=" + FILES[path], self.registration.scope).href;
}

self.addEventListener("install", (event) => {
  self.skipWaiting();
  event.waitUntil(caches.open(CACHE).then((cache) => keepAll(cache, SHELL)));
});

// Earlier builds' caches go, and so do the kept files this build no longer lists.
self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n)));
    const cache = await caches.open(CACHE);
    const listed = new Set(Object.keys(FILES).map(contentKey));
    for (const request of await cache.keys()) {
      if (!listed.has(request.url)) await cache.delete(request);
    }
    await self.clients.claim();
  })());
});

// The page sends the files it loaded outside this worker (before it took over); they are kept,
// then the page hears that the app opens offline, and whether every listed file is kept.
self.addEventListener("message", (event) => {
  if (!event.data || event.data.type !== "keep" || !Array.isArray(event.data.urls)) return;
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await keepAll(cache, event.data.urls);
    if (event.source) event.source.postMessage({ type: "kept", complete: await keptAll(cache) });
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || request.headers.has("range")) return;
  const key = contentKey(request.url);
  if (key) event.respondWith(fromCache(event, key));
});

// A kept file comes from the cache; another is fetched and kept while the page reads it (a sample
// pack streams to the app as it arrives).
async function fromCache(event, key) {
  const cache = await caches.open(CACHE);
  if (storing.has(key)) await storing.get(key);
  const cached = await cache.match(key);
  if (cached) return cached;
  const { response, keeping } = await fetchAndKeep(cache, event.request, key);
  event.waitUntil(keeping);
  return response;
}

// Fetches a request, asking the server whether the file changed since the browser's HTTP cache got
// it, and copies a whole, successful answer into the cache under `key`; `keeping` ends when the copy
// is stored.
async function fetchAndKeep(cache, request, key) {
  const response = await fetch(new Request(request, { cache: "no-cache" }));
  const whole = response.status === 200 && response.type === "basic";
  if (!whole) return { response, keeping: Promise.resolve() };
  const keeping = cache.put(key, response.clone()).catch(warnNotKept(request.url)).finally(() => storing.delete(key));
  storing.set(key, keeping);
  return { response, keeping };
}

function warnNotKept(url) {
  return (error) => console.warn("Not kept for offline use: " + url + " (" + error + ")");
}

// Keeps each listed file not yet in the cache, one at a time; a file that fails is left out until
// the page asks for it again.
async function keepAll(cache, urls) {
  for (const url of new Set(urls)) {
    const key = contentKey(url);
    if (!key) continue;
    if (storing.has(key)) await storing.get(key);
    if (await cache.match(key)) continue;
    try {
      await (await fetchAndKeep(cache, new Request(new URL(url, self.registration.scope)), key)).keeping;
    } catch (error) {
      warnNotKept(url)(error);
    }
  }
}

async function keptAll(cache) {
  const kept = new Set((await cache.keys()).map((request) => request.url));
  return Object.keys(FILES).every((path) => kept.has(contentKey(path)));
}
