// SPDX-License-Identifier: MIT
// The page's figures, in headless chromium on this machine:
//   node bench/WebPage.mjs [SITE] [ROUNDS]
// - its size: VORN.wasm and VORN.js, gzip -9;
// - the time from navigation to a usable window (the quickest of ROUNDS
//   loads, each in a fresh browser);
// - the four commands (encrypt, decrypt, analyse, break) on a 4096 x 4096
//   8-bit image: the time the program is busy with each click, drawing
//   included, from a fresh page (the quickest of ROUNDS) and a second time
//   in the same page.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { serve } from "../scripts/web-serve.mjs";
import { Browser } from "../tests/web/WebDriver.mjs";

const site = resolve(process.argv[2] ?? "build/web/site");
const rounds = Number(process.argv[3] ?? 5);
const kCommands = ["加密图象", "解密图象", "密码分析", "破解图象"];

// An 8-bit image of noise, side x side, with a grey palette.
function noiseBmp(side) {
  const header = Buffer.alloc(54 + 1024);
  header.write("BM", 0);
  header.writeUInt32LE(header.length + side * side, 2);
  header.writeUInt32LE(header.length, 10);
  header.writeUInt32LE(40, 14);
  header.writeInt32LE(side, 18);
  header.writeInt32LE(side, 22);
  header.writeUInt16LE(1, 26);
  header.writeUInt16LE(8, 28);
  header.writeUInt32LE(side * side, 34);
  header.writeUInt32LE(256, 46);
  for (let i = 0; i < 256; ++i) header.writeUInt32LE(i * 0x010101, 54 + 4 * i);
  const pixels = Buffer.alloc(side * side);
  let x = 12345;
  for (let i = 0; i < pixels.length; ++i) {
    x = (x * 1103515245 + 12345) >>> 0;
    pixels[i] = x >>> 24;
  }
  return Buffer.concat([header, pixels]);
}

const gz = (file) => gzipSync(readFileSync(join(site, file)), { level: 9 }).length;
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
const wasm = gz("VORN.wasm"), js = gz("VORN.js");
console.log(`page size, gzip -9: VORN.wasm ${kib(wasm)} + VORN.js ${kib(js)} = ${kib(wasm + js)}`);

const folder = mkdtempSync(join(tmpdir(), "helt-bench-"));
const image = join(folder, "noise.bmp");
writeFileSync(image, noiseBmp(4096));
const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;

async function click(browser, text) {
  await browser.run("window.heltBusyMs = null;");
  await browser.click({ xpath: `//button[normalize-space()='${text}']` });
  return browser.until("return window.heltBusyMs", 60000);
}

const ready = [], first = [], again = [];
try {
  for (let round = 0; round < rounds; ++round) {
    const browser = await Browser.start();
    try {
      await browser.open(url);
      ready.push(await browser.until("return document.body.dataset.ready && window.heltReadyAt", 30000));
      await browser.click({ xpath: "//button[normalize-space()='打开图象...']" });
      await browser.run("window.heltBusyMs = null;");
      await browser.type("#helt-open-file", image);
      await browser.until("return window.heltBusyMs", 60000);
      let sum = 0;
      const each = [];
      for (const command of kCommands) {
        const nMs = await click(browser, command);
        each.push(`${command} ${nMs.toFixed(0)}`);
        sum += nMs;
      }
      console.log(`  round ${round + 1}, ms: ${each.join(", ")}`);
      first.push(sum);
      sum = 0;
      for (const command of kCommands) sum += await click(browser, command);
      again.push(sum);
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
  rmSync(folder, { recursive: true, force: true });
}
const quickest = (values) => Math.min(...values).toFixed(0);
console.log(`time to a usable window: ${quickest(ready)} ms (quickest of ${rounds}; all: ${ready.map((v) => v.toFixed(0)).join(" ")})`);
console.log(`the four commands at 16 Mpx: ${quickest(first)} ms from a fresh page, ${quickest(again)} ms a second time (quickest of ${rounds})`);
