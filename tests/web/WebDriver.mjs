// SPDX-License-Identifier: MIT
// Debian's chromium, headless, driven through chromium-driver's WebDriver
// protocol with node's own fetch: no browser download, nothing from npm.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";

// The element reference key of the WebDriver protocol.
const kElement = "element-6066-11e4-a52e-4f735466cecf";

function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.on("error", fail);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

async function waitFor(check, nMilliseconds, what) {
  const giveUp = Date.now() + nMilliseconds;
  for (;;) {
    try {
      const value = await check();
      if (value) return value;
    } catch {
      // not yet
    }
    if (Date.now() > giveUp) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

export class Browser {
  // Starts chromedriver and a headless chromium whose downloads go to
  // downloadFolder.
  static async start({ downloadFolder, width = 1280, height = 900 } = {}) {
    const port = await freePort();
    const driver = spawn("/usr/bin/chromedriver", [`--port=${port}`], { stdio: "ignore" });
    const base = `http://127.0.0.1:${port}`;
    await waitFor(async () => (await fetch(`${base}/status`)).ok, 10000, "chromedriver");
    const profile = mkdtempSync(join(tmpdir(), "helt-chromium-"));
    const browser = new Browser(driver, base, profile);
    // The flags that keep chromium off the network and its first-run pages.
    const args = [
      "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      // A container's /dev/shm is often too small for the renderer.
      "--disable-dev-shm-usage",
      `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
    ];
    const prefs = downloadFolder
      ? { "download.default_directory": downloadFolder, "download.prompt_for_download": false }
      : {};
    const session = await browser.command("POST", "/session", {
      capabilities: {
        alwaysMatch: {
          browserName: "chrome",
          "goog:chromeOptions": { binary: "/usr/bin/chromium", args, prefs },
        },
      },
    });
    browser.session = session.sessionId;
    // A page's file chooser waits for the test to give it a file (type() on
    // the input); headless, it would otherwise be cancelled at once.
    await browser.devTools("Page.setInterceptFileChooserDialog", { enabled: true });
    return browser;
  }

  constructor(driver, base, profile) {
    this.driver = driver;
    this.base = base;
    this.profile = profile;
    this.session = null;
  }

  async command(method, path, body) {
    const response = await fetch(this.base + path, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const reply = await response.json();
    if (!response.ok) {
      const { error, message } = reply.value ?? {};
      throw new Error(`${method} ${path}: ${error}: ${message}`);
    }
    return reply.value;
  }

  sessionCommand(method, path, body) {
    return this.command(method, `/session/${this.session}${path}`, body);
  }

  open(url) {
    return this.sessionCommand("POST", "/url", { url });
  }

  // Runs a function's body in the page, with arguments; its result.
  run(script, ...args) {
    return this.sessionCommand("POST", "/execute/sync", { script, args });
  }

  // Waits until the script returns something true, and returns it.
  until(script, nMilliseconds = 10000, ...args) {
    return waitFor(() => this.run(script, ...args), nMilliseconds, script);
  }

  // An element's reference: a locator is a CSS selector, or { xpath }.
  async find(locator) {
    const element = await this.sessionCommand(
      "POST",
      "/element",
      typeof locator === "string"
        ? { using: "css selector", value: locator }
        : { using: "xpath", value: locator.xpath },
    );
    return element[kElement];
  }

  async click(locator) {
    await this.sessionCommand("POST", `/element/${await this.find(locator)}/click`, {});
  }

  // Types into the element (a file input takes a path).
  async type(locator, text) {
    await this.sessionCommand("POST", `/element/${await this.find(locator)}/value`, { text });
  }

  async clear(locator) {
    await this.sessionCommand("POST", `/element/${await this.find(locator)}/clear`, {});
  }

  // A right click at a point of the window (CSS pixels from its top left).
  contextClickAt(x, y) {
    return this.sessionCommand("POST", "/actions", {
      actions: [
        {
          type: "pointer",
          id: "mouse",
          parameters: { pointerType: "mouse" },
          actions: [
            { type: "pointerMove", origin: "viewport", x: Math.round(x), y: Math.round(y) },
            { type: "pointerDown", button: 2 },
            { type: "pointerUp", button: 2 },
          ],
        },
      ],
    });
  }

  // Keys to whatever has the focus ("\uE007" is Enter, "\uE00C" Escape).
  keys(text) {
    const actions = [...text].flatMap((key) => [
      { type: "keyDown", value: key },
      { type: "keyUp", value: key },
    ]);
    return this.sessionCommand("POST", "/actions", {
      actions: [{ type: "key", id: "keyboard", actions }],
    });
  }

  // Keys held down together, as Shift+F10 ("\uE008", "\uE03A").
  chord(...keys) {
    const actions = [
      ...keys.map((key) => ({ type: "keyDown", value: key })),
      ...keys.reverse().map((key) => ({ type: "keyUp", value: key })),
    ];
    return this.sessionCommand("POST", "/actions", {
      actions: [{ type: "key", id: "keyboard", actions }],
    });
  }

  // A command of chromium's DevTools protocol, through chromedriver.
  devTools(cmd, params = {}) {
    return this.sessionCommand("POST", "/goog/cdp/execute", { cmd, params });
  }

  // A PNG of the window, as bytes.
  async screenshot() {
    return Buffer.from(await this.sessionCommand("GET", "/screenshot"), "base64");
  }

  async close() {
    try {
      if (this.session) await this.sessionCommand("DELETE", "");
    } finally {
      this.driver.kill();
      rmSync(this.profile, { recursive: true, force: true });
    }
  }
}
