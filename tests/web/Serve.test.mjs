// SPDX-License-Identifier: MIT
// The page's static server (scripts/web-serve.mjs): the types a browser
// insists on (a module compiles from a stream only as application/wasm, a
// manifest is read only as its own type), no-cache on every answer, and no
// path that leaves the folder.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { get } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "../../scripts/web-serve.mjs";

const parent = mkdtempSync(join(tmpdir(), "helt-serve-"));
const site = join(parent, "site");
mkdirSync(join(site, "icons"), { recursive: true });
for (const file of ["index.html", "VORN.js", "VORN.wasm", "manifest.webmanifest", "icons/a.png"])
  writeFileSync(join(site, file), file);
writeFileSync(join(parent, "secret.txt"), "outside");

const cases = [
  // path, status, type, body
  ["/", 200, "text/html; charset=utf-8", "index.html"],
  ["/VORN.wasm", 200, "application/wasm", "VORN.wasm"],
  ["/VORN.js", 200, "text/javascript; charset=utf-8", "VORN.js"],
  ["/manifest.webmanifest", 200, "application/manifest+json", "manifest.webmanifest"],
  ["/icons/a.png?v=1", 200, "image/png", "icons/a.png"],
  ["/missing.js", 404],
  ["/icons", 404],
  ["/%2e%2e/secret.txt", 404],
  ["/..%2fsecret.txt", 404],
  ["/%E0%A4%A", 400],
];

// The path goes out as it is written (fetch would resolve the dots first).
function request(port, path) {
  return new Promise((done, fail) => {
    get({ host: "127.0.0.1", port, path }, (response) => {
      let body = "";
      response.on("data", (chunk) => (body += chunk));
      response.on("end", () => done({ response, body }));
    }).on("error", fail);
  });
}

const server = await serve(site, 0);
const failures = [];
try {
  for (const [path, status, type, body] of cases) {
    const { response, body: text } = await request(server.address().port, path);
    const got = [response.statusCode, response.headers["content-type"], text];
    if (got[0] !== status || (status === 200 && (got[1] !== type || text !== body)))
      failures.push(`${path}: ${JSON.stringify(got)}, not ${JSON.stringify([status, type, body])}`);
    else if (status === 200 && response.headers["cache-control"] !== "no-cache")
      failures.push(`${path}: Cache-Control ${response.headers["cache-control"]}`);
  }
} finally {
  server.close();
  rmSync(parent, { recursive: true, force: true });
}
if (failures.length > 0) {
  console.error(failures.join("\n"));
  process.exit(1);
}
console.log(`${cases.length} requests answered as expected`);
