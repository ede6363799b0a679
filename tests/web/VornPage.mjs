// SPDX-License-Identifier: MIT
// The page in a headless chromium, as a user sees it: dialogs by caption,
// buttons, radio buttons and menu entries by their text, message boxes and
// the save dialog, files opened from and saved to the machine.
import { existsSync, readFileSync, statSync } from "node:fs";
import { basename, join } from "node:path";
import { serve } from "../../scripts/web-serve.mjs";
import { Browser } from "./WebDriver.mjs";

export const kMainCaption = "HELT";
export const kEscape = "\uE00C";
export const kShift = "\uE008";
export const kF10 = "\uE03A";

// Not in a dialog that a modal one above it has made inert.
const kLive = "[not(ancestor-or-self::*[@inert])]";

function dialogPath(caption) {
  return `//div[@role="dialog"][@aria-label="${caption}"]${kLive}`;
}

export const dialog = (caption) => ({ xpath: dialogPath(caption) });
export const button = (caption, text) => ({
  xpath: `${dialogPath(caption)}//button[normalize-space(.)="${text}"]`,
});
export const radio = (caption, text) => ({
  xpath:
    `${dialogPath(caption)}//label[contains(@class,"helt-radio")][normalize-space(.)="${text}"]` +
    `/input[@type="radio"]`,
});
// The edit field that follows a static text (its label) in the dialog.
export const field = (caption, label) => ({
  xpath:
    `${dialogPath(caption)}//div[contains(@class,"helt-text")][normalize-space(.)="${label}"]` +
    `/following-sibling::input[@type="text"][1]`,
});
const kBox = '//dialog[contains(@class,"helt-box")][@open]';
const kSave = '//dialog[contains(@class,"helt-save")][@open]';

export class VornPage {
  // Serves the site and starts chromium (downloads into downloadFolder);
  // load() then opens the page.
  static async start({ site, downloadFolder }) {
    const server = await serve(site, 0);
    try {
      return new VornPage(server, await Browser.start({ downloadFolder }), downloadFolder);
    } catch (error) {
      server.close();
      throw error;
    }
  }

  constructor(server, browser, downloadFolder) {
    this.server = server;
    this.browser = browser;
    this.downloadFolder = downloadFolder;
    this.url = `http://127.0.0.1:${server.address().port}/`;
  }

  // Opens the page and waits until the main window is up.
  async load() {
    await this.browser.open(this.url);
    await this.browser.until('return document.body.dataset.ready === "1"', 60000);
  }

  async close() {
    try {
      await this.browser.close();
    } finally {
      this.server.close();
    }
  }

  click(locator) {
    return this.browser.click(locator);
  }

  keys(...keys) {
    return this.browser.chord(...keys);
  }

  // Waits until the script, given the node the XPath finds first (or null),
  // returns something true; a timeout names what was awaited.
  async until(what, xpath, script, nMilliseconds = 10000) {
    try {
      return await this.browser.until(
        `const node = document.evaluate(arguments[0], document, null, 9, null).singleNodeValue;
         ${script}`,
        nMilliseconds,
        xpath,
      );
    } catch {
      throw new Error(`timed out after ${nMilliseconds} ms waiting for ${what}: ${xpath}`);
    }
  }

  waitFor(locator, nMilliseconds) {
    return this.until("it to appear", locator.xpath, "return node !== null", nMilliseconds);
  }

  waitGone(locator, nMilliseconds) {
    return this.until("it to go", locator.xpath, "return node === null", nMilliseconds);
  }

  // The text of the first element the XPath finds ("" when none).
  text(xpath) {
    return this.browser.run(
      `const node = document.evaluate(arguments[0], document, null, 9, null).singleNodeValue;
       return node === null ? "" : node.tagName === "INPUT" ? node.value : node.textContent;`,
      xpath,
    );
  }

  // The main window's key line.
  keyLine() {
    const line = '//div[contains(@class,"helt-text")][contains(., "密钥信息：")]';
    return this.text(dialogPath(kMainCaption) + line);
  }

  // Waits until the radio button with this text is checked.
  waitChecked(caption, text, nMilliseconds = 30000) {
    const { xpath } = radio(caption, text);
    return this.until(`${text} checked`, xpath, "return node?.checked", nMilliseconds);
  }

  // Sets the key through "设置密钥...".
  async setKey(alpha, beta, x0) {
    const caption = "直接设置密钥参数";
    await this.click(button(kMainCaption, "设置密钥..."));
    await this.waitFor(dialog(caption));
    for (const [label, value] of [["Alpha:", alpha], ["Beta:", beta], ["x(0):", x0]]) {
      await this.browser.clear(field(caption, label));
      await this.browser.type(field(caption, label), String(value));
    }
    await this.click(button(caption, "确定"));
    await this.waitGone(dialog(caption));
  }

  // "打开图象..." with this file chosen.
  async openImage(path) {
    await this.click(button(kMainCaption, "打开图象..."));
    await this.browser.type("#helt-open-file", path);
  }

  // The file dropped on the main window, as a file dragged from the desktop.
  async dropImage(path) {
    await this.browser.run(
      `const bytes = Uint8Array.from(atob(arguments[0]), (c) => c.charCodeAt(0));
       const files = new DataTransfer();
       files.items.add(new File([bytes], arguments[1]));
       const target = document.querySelector(".helt-dialog .helt-client");
       for (const type of ["dragenter", "dragover", "drop"])
         target.dispatchEvent(new DragEvent(type, { dataTransfer: files, bubbles: true, cancelable: true }));`,
      readFileSync(path).toString("base64"), basename(path));
  }

  // The open message box, once there is one: its caption and text.
  async messageBox(nMilliseconds = 10000) {
    await this.waitFor({ xpath: kBox }, nMilliseconds);
    return this.browser.run(
      `const box = document.evaluate(arguments[0], document, null, 9, null).singleNodeValue;
       return { caption: box.querySelector(".helt-title").textContent,
                text: box.querySelector(".helt-box-text").textContent };`,
      kBox,
    );
  }

  async closeMessageBox(text = "确定") {
    await this.click({ xpath: `${kBox}//button[normalize-space(.)="${text}"]` });
    await this.waitGone({ xpath: kBox });
  }

  // The window menu, from a right click on the main window's background (a
  // point of its client area that no control covers) or from Shift+F10.
  async openWindowMenu({ byMouse = false } = {}) {
    if (byMouse) {
      const point = await this.browser.run(
        `const client = document.evaluate(arguments[0], document, null, 9, null)
           .singleNodeValue.querySelector(".helt-client");
         const r = client.getBoundingClientRect();
         for (let y = r.bottom - 2; y > r.top; y -= 3)
           for (let x = r.right - 2; x > r.left; x -= 3)
             if (document.elementFromPoint(x, y) === client) return { x, y };
         return null;`,
        dialogPath(kMainCaption),
      );
      if (point === null) throw new Error("the main window has no background to click on");
      await this.browser.contextClickAt(point.x, point.y);
    } else {
      await this.keys(kShift, kF10);
    }
    await this.waitFor({ xpath: '//div[contains(@class,"helt-menu")][@role="menu"]' });
  }

  menuEntry(text) {
    return {
      xpath:
        `//div[contains(@class,"helt-menu")][@role="menu"]` +
        `//div[@role="menuitem"][normalize-space(.)="${text}"]`,
    };
  }

  // "保存图象..." under this name; the path of the downloaded file.
  async saveImage(name) {
    await this.click(button(kMainCaption, "保存图象..."));
    await this.waitFor({ xpath: kSave });
    const nameField = { xpath: `${kSave}//input[contains(@class,"helt-save-name")]` };
    await this.browser.clear(nameField);
    await this.browser.type(nameField, name);
    await this.click({ xpath: `${kSave}//button[normalize-space(.)="保存"]` });
    // Chromium writes NAME.crdownload and renames it when it is complete.
    const path = join(this.downloadFolder, name);
    const giveUp = Date.now() + 30000;
    while (!existsSync(path) || statSync(path).size === 0) {
      if (Date.now() > giveUp) throw new Error(`no download ${name} in ${this.downloadFolder}`);
      await new Promise((r) => setTimeout(r, 100));
    }
    return path;
  }

  screenshot() {
    return this.browser.screenshot();
  }

  // The document as it is now, for a failure's record.
  html() {
    return this.browser.run("return document.documentElement.outerHTML");
  }
}
