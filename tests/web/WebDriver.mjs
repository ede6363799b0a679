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

  async find(selector) {
    const element = await this.sessionCommand("POST", "/element", {
      using: "css selector",
      value: selector,
    });
    return element[kElement];
  }

  async click(selector) {
    await this.sessionCommand("POST", `/element/${await this.find(selector)}/click`, {});
  }

  async type(selector, text) {
    await this.sessionCommand("POST", `/element/${await this.find(selector)}/value`, { text });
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
