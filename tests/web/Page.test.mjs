// SPDX-License-Identifier: MIT
// The page (the window program built for the browser) in a headless
// chromium, one case a run:
//
//   node tests/web/Page.test.mjs CASE SITE NATIVE-VORN-CLI OUTPUTS
//
// SITE is the page's folder (build/web/site); the Linux vorn-cli makes the
// demo's images and the files the page's must equal; OUTPUTS keeps the
// screenshots, and on a failure a screenshot and the document as they were.
// Exit status 77 (a skip) when chromium or chromedriver is not installed.
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { VornPage, button, dialog, field, kEscape, kMainCaption, radio } from "./VornPage.mjs";

const [name, site, cli, outputs] = process.argv.slice(2);
for (const program of ["/usr/bin/chromium", "/usr/bin/chromedriver"]) {
  if (!existsSync(program)) {
    console.log(`skipped: ${program} is not installed (chromium, chromium-driver)`);
    process.exit(77);
  }
}

// The demo's key; the page starts with a random one and is given it.
const kDemoKey = [3, 6, 151];
const kDemoKeyText = "Alpha=3，Beta=6，x0=151，IEEE浮点运算";

let step = "start";
function say(what) {
  step = what;
  console.log(`-- ${what}`);
}

async function expectKeyLine(page, keyText) {
  const line = await page.keyLine();
  if (line !== `VORN密钥信息：${keyText}`) throw new Error(`the key line says "${line}"`);
}

function sameBytes(path, expected, what) {
  if (!readFileSync(path).equals(readFileSync(expected)))
    throw new Error(`${path} differs from ${expected} (${what})`);
  console.log(`same bytes: ${what}`);
}

// The demo's two plain images, written by the Linux vorn-cli.
function demoImages(work) {
  execFileSync(cli, ["demo", "demo"], { cwd: work });
  return {
    first: join(work, "demo/first-plain.bmp"),
    second: join(work, "demo/second-plain.bmp"),
  };
}

// The attack's road in the window: the demo key, the first image encrypted
// and analysed, the second (chosen, or dropped on the window) encrypted and
// broken with the mask alone. Each step ends when the window shows the image
// it made.
async function road(page, images, { dropSecond = false } = {}) {
  say("set the demo key");
  await page.setKey(...kDemoKey);
  await expectKeyLine(page, kDemoKeyText);
  const steps = [
    ["open the first image", () => page.openImage(images.first), "显示原图"],
    ["encrypt it", () => page.click(button(kMainCaption, "加密图象")), "显示密图"],
    ["analyse the pair", () => page.click(button(kMainCaption, "密码分析")), "显示掩模图像"],
    dropSecond
      ? ["drop the second image on the window", () => page.dropImage(images.second), "显示原图"]
      : ["open the second image", () => page.openImage(images.second), "显示原图"],
    ["encrypt it", () => page.click(button(kMainCaption, "加密图象")), "显示密图"],
    ["break it", () => page.click(button(kMainCaption, "破解图象")), "显示原图"],
  ];
  for (const [what, act, shown] of steps) {
    say(what);
    await act();
    await page.waitChecked(kMainCaption, shown);
  }
}

const cases = {
  // The broken second image, saved from the page, is the Linux vorn-cli's.
  async road(page, work) {
    const images = demoImages(work);
    await road(page, images);
    writeFileSync(join(outputs, "main-window.png"), await page.screenshot());
    say("save the broken image");
    const saved = await page.saveImage("broken.bmp");
    execFileSync(
      cli,
      ["key", ...kDemoKey.map(String), "open", images.first, "encrypt", "analyse",
        "open", images.second, "encrypt", "break", "save", "broken.bmp"],
      { cwd: work },
    );
    sameBytes(saved, join(work, "broken.bmp"), "the broken image and vorn-cli's");
  },

  // After the road, with another key set, the report's key search finds the
  // demo key from the cipher image; with it the second image decrypts to
  // its plain image.
  async report(page, work) {
    const images = demoImages(work);
    await road(page, images, { dropSecond: true });
    say("set another key");
    await page.setKey(5, 2, 7);
    say("open the report from the window menu (a right click)");
    await page.openWindowMenu({ byMouse: true });
    await page.click(page.menuEntry("分析报告(R)..."));
    const caption = "密码分析报告";
    await page.waitFor(dialog(caption));
    say("search the key");
    await page.click(button(caption, "搜索密钥"));
    const found =
      `//div[@role="dialog"][@aria-label="${caption}"]//div[contains(@class,"helt-text")]` +
      `[starts-with(., "只有密图") or starts-with(., "已知明文")]`;
    await page.until("the search's text", found, "return node !== null", 120000);
    const text = await page.text(found);
    if (!text.includes(kDemoKeyText)) throw new Error(`the search found: ${text}`);
    // Why the key stands out, as vorn-cli keysearch says it.
    if (!/原因：其次的密钥在 \d+ 对相邻像素上解密不同/.test(text))
      throw new Error(`the search gives no reason: ${text}`);
    writeFileSync(join(outputs, "report.png"), await page.screenshot());
    say("make the report as large as a projector's screen: its text grows");
    const client = `//div[@role="dialog"][@aria-label="${caption}"]/div[contains(@class,"helt-client")]`;
    await page.until("the report's client", client,
      `if (node === null) return false;
       node.heltSizeBefore = [node.style.width, node.style.height];
       node.style.width = "1920px"; node.style.height = "1050px"; return true;`);
    await page.until("the report's text at 20 pixels", `${client}//div[contains(@class,"helt-text")]`,
      "return node !== null && parseFloat(getComputedStyle(node).fontSize) >= 20;");
    await page.until("the report's size as before", client,
      `[node.style.width, node.style.height] = node.heltSizeBefore; return true;`);
    await page.until("the report laid out again", `${client}//button[.="使用此密钥"]`,
      `if (node === null) return false;
       const inner = node.getBoundingClientRect();
       const outer = node.closest(".helt-client").getBoundingClientRect();
       return inner.right <= outer.right && inner.bottom <= outer.bottom;`);
    say("use the key and close the report");
    await page.click(button(caption, "使用此密钥"));
    await page.click(button(caption, "关闭"));
    await page.waitGone(dialog(caption));
    await expectKeyLine(page, kDemoKeyText);
    say("show the cipher image and decrypt it");
    await page.click(radio(kMainCaption, "显示密图"));
    await page.waitChecked(kMainCaption, "显示密图");
    await page.click(button(kMainCaption, "解密图象"));
    await page.waitChecked(kMainCaption, "显示原图");
    const decrypted = await page.saveImage("decrypted.bmp");
    sameBytes(decrypted, images.second, "the decrypted image and the second plain image");
  },

  // Alpha 9 is refused with the program's warning; the dialog keeps what
  // was typed, Esc then cancels it, and the key stays as it was.
  async "bad-key"(page) {
    const caption = "直接设置密钥参数";
    const keyBefore = await page.keyLine();
    say("type Alpha 9");
    await page.click(button(kMainCaption, "设置密钥..."));
    await page.waitFor(dialog(caption));
    await page.browser.clear(field(caption, "Alpha:"));
    await page.browser.type(field(caption, "Alpha:"), "9");
    await page.click(button(caption, "确定"));
    say("the warning");
    const box = await page.messageBox();
    const expected = { caption: "警告", text: "您输入的Alpha与Beta不满足基本条件，请重新输入！" };
    if (box.caption !== expected.caption || box.text !== expected.text)
      throw new Error(`message box ${JSON.stringify(box)}, not ${JSON.stringify(expected)}`);
    await page.closeMessageBox();
    say("the dialog keeps Alpha 9; Esc cancels it");
    await page.waitFor(dialog(caption));
    const alpha = await page.text(field(caption, "Alpha:").xpath);
    if (alpha !== "9") throw new Error(`Alpha field after the warning: "${alpha}"`);
    await page.keys(kEscape);
    await page.waitGone(dialog(caption));
    const keyAfter = await page.keyLine();
    if (keyAfter !== keyBefore) throw new Error(`key line "${keyBefore}" became "${keyAfter}"`);
  },

  // Refused files: the box keeps the window's text and names the reason on a
  // second line (an empty file, a BMP cut inside its pixels); a file the
  // browser cannot read is a read failure, not a lack of memory.
  async refusals(page, work) {
    const empty = join(work, "empty.bmp");
    writeFileSync(empty, Buffer.alloc(0));
    const bmp = Buffer.alloc(54 + 1024 + 100);
    bmp.write("BM", 0);
    bmp.writeUInt32LE(bmp.length, 2);
    bmp.writeUInt32LE(54 + 1024, 10);
    bmp.writeUInt32LE(40, 14);
    bmp.writeInt32LE(16, 18);
    bmp.writeInt32LE(16, 22);
    bmp.writeUInt16LE(1, 26);
    bmp.writeUInt16LE(8, 28);
    const cut = join(work, "cut.bmp");
    writeFileSync(cut, bmp); // its pixels would need 256 bytes
    for (const [path, expected] of [
      [empty, "Invalid bitmap file\n文件是空的"],
      [cut, "Invalid bitmap file\n文件在像素数据中途结束"],
    ]) {
      say(`open ${path}`);
      await page.openImage(path);
      const box = await page.messageBox();
      if (box.text !== expected)
        throw new Error(`message box ${JSON.stringify(box)}, not ${JSON.stringify(expected)}`);
      await page.closeMessageBox();
    }
    say("drop a file the browser cannot read");
    await page.browser.run(
      `File.prototype.arrayBuffer = () => Promise.reject(new DOMException("gone", "NotReadableError"));`);
    await page.dropImage(empty);
    const box = await page.messageBox();
    if (box.text !== "读取文件“empty.bmp”时发生错误！")
      throw new Error(`message box ${JSON.stringify(box)} for an unreadable file`);
    await page.closeMessageBox();
  },

  // The window menu opens from Shift+F10 and from a right click on the
  // background; each entry has a letter of its own, and letters no entry has
  // do nothing; its About entry shows the About dialog, Esc closes that and
  // Escape the menu; the keys work in the window again afterwards, and C
  // (关闭's own letter) ends the program.
  async "window-menu"(page) {
    const menu = { xpath: '//div[contains(@class,"helt-menu")][@role="menu"]' };
    const about = dialog("关于 HELT");
    say("Shift+F10: one letter an entry");
    await page.openWindowMenu();
    for (const entry of ["分析报告(R)...", "打开密图(O)...", "关于 VORN(A)..."])
      if (!(await page.text(page.menuEntry(entry).xpath)))
        throw new Error(`no menu entry ${entry}`);
    const letters = await page.browser.run(
      `return [...document.querySelectorAll('.helt-menu [role="menuitem"]')]
         .map((e) => [e.textContent, e.querySelector("u")?.textContent.toLowerCase() ?? ""]);`);
    const seen = new Map();
    for (const [text, letter] of letters) {
      if (!letter || seen.has(letter))
        throw new Error(`"${text}" has no letter of its own (${seen.get(letter) ?? "none"})`);
      seen.set(letter, text);
    }
    if (seen.size !== 6) throw new Error(`menu entries ${JSON.stringify(letters)}`);
    say("letters no entry has do nothing");
    await page.keys("z");
    await page.keys("/");
    await page.waitFor(menu);
    await page.click(page.menuEntry("关于 VORN(A)..."));
    await page.waitGone(menu);
    await page.waitFor(about);
    say("Esc closes the About dialog");
    await page.keys(kEscape);
    await page.waitGone(about);
    say("right click on the background, then Escape");
    await page.openWindowMenu({ byMouse: true });
    await page.keys(kEscape);
    await page.waitGone(menu);
    say("Shift+F10 again: the keys still reach the window; C closes it");
    await page.openWindowMenu();
    await page.keys("c");
    await page.until("the program to end", "//body", 'return node.dataset.ended === "1"');
  },

  // The viewer: F, like 1-4 and S, works without Alt; the save dialog lists
  // the PNG type after the window's own types.
  async viewer(page, work) {
    const bmp = Buffer.alloc(54 + 1024 + 256);
    bmp.write("BM", 0);
    bmp.writeUInt32LE(bmp.length, 2);
    bmp.writeUInt32LE(54 + 1024, 10);
    bmp.writeUInt32LE(40, 14);
    bmp.writeInt32LE(16, 18);
    bmp.writeInt32LE(16, 22);
    bmp.writeUInt16LE(1, 26);
    bmp.writeUInt16LE(8, 28);
    for (let i = 0; i < 256; ++i) bmp.writeUInt32LE(i * 0x010101, 54 + 4 * i);
    for (let i = 0; i < 256; ++i) bmp[54 + 1024 + i] = i;
    const image = join(work, "grey.bmp");
    writeFileSync(image, bmp);
    say("open an image");
    await page.openImage(image);
    await page.waitChecked(kMainCaption, "显示原图");
    say("the viewer from the window menu by its letter");
    await page.openWindowMenu();
    await page.keys("v");
    const caption = "图象查看";
    await page.waitFor(dialog(caption));
    for (const [act, zoom] of [
      [() => page.click(radio(caption, "8:1")), "8:1"],
      [() => page.keys("f"), "适合窗口(F)"],
    ]) {
      await act();
      await page.waitChecked(caption, zoom);
    }
    await page.click(button(caption, "关闭"));
    await page.waitGone(dialog(caption));
    say("the save dialog's types");
    await page.click(button(kMainCaption, "保存图象..."));
    const types = await page.browser.until(
      `const select = document.querySelector('dialog.helt-save[open] select');
       return select && [...select.options].map((o) => o.textContent);`, 10000);
    const expected = ["Bmp Files(*.bmp)", "All Files(*.*)", "PNG 图象(*.png)"];
    if (JSON.stringify(types) !== JSON.stringify(expected))
      throw new Error(`save types ${JSON.stringify(types)}`);
    await page.keys(kEscape);
  },

  // Once the service worker holds the page's files, the page starts with the
  // server gone; the manifest makes it installable.
  async offline(page) {
    say("the manifest and installability");
    const manifest = await page.browser.devTools("Page.getAppManifest");
    if (manifest.errors.length > 0)
      throw new Error(`manifest: ${JSON.stringify(manifest.errors)}`);
    const installable = await page.browser.devTools("Page.getInstallabilityErrors");
    if (installable.installabilityErrors.length > 0)
      throw new Error(`not installable: ${JSON.stringify(installable.installabilityErrors)}`);
    say("the service worker controls the page");
    await page.browser.until("return navigator.serviceWorker.controller !== null", 30000);
    say("reload without the server");
    const closed = new Promise((done) => page.server.close(done));
    page.server.closeAllConnections();
    await closed;
    await page.load();
  },
};

const run = cases[name];
if (!run || !site || !outputs) {
  console.error(`usage: node Page.test.mjs ${Object.keys(cases).join("|")} SITE VORN-CLI OUTPUTS`);
  process.exit(2);
}
mkdirSync(outputs, { recursive: true });
const work = mkdtempSync(join(tmpdir(), `helt-page-${name}-`));
let page;
try {
  page = await VornPage.start({ site: resolve(site), downloadFolder: join(work, "downloads") });
  say("open the page");
  await page.load();
  await run(page, work);
  await page.close();
  rmSync(work, { recursive: true, force: true });
  console.log(`passed: ${name}`);
} catch (error) {
  console.error(`FAILED at "${step}": ${error.message}`);
  if (page) {
    try {
      writeFileSync(join(outputs, `${name}-failure.png`), await page.screenshot());
      writeFileSync(join(outputs, `${name}-failure.html`), await page.html());
      console.error(`the window and the document then: ${join(outputs, name)}-failure.{png,html}`);
    } catch (record) {
      console.error(`(no record of the page: ${record.message})`);
    }
    await page.close().catch(() => {});
  }
  console.error(`files of the run: ${work}`);
  process.exit(1);
}
