// A static file server for the built site on 127.0.0.1 and a free port, as a plain web host
// serves it: conditional requests (304), and gzip for the files that shrink with it.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};
const COMPRESSED = new Set([".html", ".js", ".mjs", ".json", ".webmanifest", ".wasm", ".svg", ".data"]);

// Resolves a request path inside root, or null when it would leave it.
function fileFor(root, urlPath) {
  let path = decodeURIComponent(urlPath.split("?")[0]);
  if (path.endsWith("/")) path += "index.html";
  const file = normalize(join(root, path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

// Serves root on the port (a free one by default); resolves to { url, bytesSent(), close() } once
// listening, bytesSent() counting the bodies sent so far.
export async function serveSite(folder, port = 0) {
  const root = resolve(folder);
  const gzipped = new Map();  // file -> { mtime, body }
  let sent = 0;
  const server = createServer(async (request, response) => {
    const file = fileFor(root, new URL(request.url, "http://host").pathname);
    const info = file && await stat(file).catch(() => null);
    if (!info || !info.isFile() || request.method !== "GET") {
      response.writeHead(info ? 405 : 404).end();
      return;
    }
    const etag = `"${info.size.toString(36)}-${info.mtimeMs.toString(36)}"`;
    const headers = { "Content-Type": TYPES[extname(file)] || "application/octet-stream", "ETag": etag,
      "Cache-Control": "no-cache", "Vary": "Accept-Encoding" };
    if (request.headers["if-none-match"] === etag) {
      response.writeHead(304, headers).end();
      return;
    }
    let body = await readFile(file);
    if (COMPRESSED.has(extname(file)) && /\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
      const kept = gzipped.get(file);
      if (!kept || kept.mtime !== info.mtimeMs) gzipped.set(file, { mtime: info.mtimeMs, body: gzipSync(body) });
      body = gzipped.get(file).body;
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    sent += body.length;
    response.writeHead(200, headers).end(body);
  });
  await new Promise((resolve) => server.listen(port, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    bytesSent: () => sent,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}
