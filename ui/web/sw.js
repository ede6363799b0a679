// SPDX-License-Identifier: MIT
// The page's service worker: the page's files are kept in a cache, so that
// the page starts without the network after the first visit. CMake writes the version into the cache's name; a new
// version is a new sw.js, which fills a new cache and drops the old ones.
const kCache = "vorn-@PROJECT_VERSION@";
const kFiles = [
  "./", "index.html", "VORN.js", "VORN.wasm", "manifest.webmanifest",
  "icons/vorn.svg", "icons/vorn-256.png", "icons/vorn-32.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)));
  self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  const old = (name) => name.startsWith("vorn-") && name !== kCache;
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter(old).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The network first, so that a page rebuilt under the same version shows at
// once; what comes is kept for the next time, and without the network the
// cache answers.
async function networkFirst(request) {
  try {
    const response = await fetch(request);
    if (response.ok) await (await caches.open(kCache)).put(request, response.clone());
    return response;
  } catch (error) {
    const hit = await caches.match(request, { ignoreSearch: true });
    if (hit) return hit;
    throw error;
  }
}

self.addEventListener("fetch", (event) => {
  const { request } = event;
  if (request.method === "GET" && new URL(request.url).origin === self.location.origin)
    event.respondWith(networkFirst(request));
});
