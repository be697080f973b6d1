// Drives the built site in Debian's Chromium as a phone would: a fresh profile, touch at 400 x 800,
// taps on the app's elements by their path, and reads of the app's milestones and files.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");
export const siteDir = process.env.KEYVORA_WEB_SITE || join(repoRoot, "build-web/site");
export const screenshotsDir = join(repoRoot, "build-web/screenshots");

const PHONE = { width: 400, height: 800, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
export const paths = {
  accuracyButton: "MenuPanel/AccuracyTrainingButton",
  tutorialNext: "TutorialPanel/NextButton",
  welcomeClose: "ProfilePanel/CloseButton",
  key: (note) => `AccuracyTrainingPanel/Keyboard/${note}`,
};

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("Chromium is missing: install Debian's chromium (bash tools/setup.sh) or set CHROMIUM");
  }
}

// A browser on a profile of its own, removed once the browser has closed. Chromium's own policy
// keeps audio off until the first tap, as on a phone.
export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), "keyvora-chromium-"));
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--no-default-browser-check",
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), ignoreDefaultArgs: true, args, pipe: true });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A phone-sized tab with `setup` run in every document before the page's own scripts.
export async function phonePage(browser, ...setup) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  for (const script of setup) await page.evaluateOnNewDocument(script);
  page.on("console", (message) => {
    if (message.type() === "error") console.error(`page: ${message.text()}`);
  });
  page.on("pageerror", (error) => console.error(`page error: ${error.message}`));
  return page;
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const sessions = new WeakMap();

// Runs fn(...args) in the page and resolves with its JSON value. Unlike page.evaluate, it does not
// count as a user gesture, so the page gets to play audio only through a real tap.
export async function peek(page, fn, ...args) {
  if (!sessions.has(page)) sessions.set(page, await page.createCDPSession());
  const { result, exceptionDetails } = await sessions.get(page).send("Runtime.evaluate", {
    expression: `(${fn})(...${JSON.stringify(args)})`, returnByValue: true, awaitPromise: true, userGesture: false,
  });
  if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
  return result.value;
}

// Resolves once fn(...args) gives a true value in the page, with that value.
export async function waitFor(page, what, timeout, fn, ...args) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await peek(page, fn, ...args).catch(() => undefined);  // also while a reload replaces the page
    if (value) return value;
    if (Date.now() > end) throw new Error(`waited ${timeout} ms for ${what}`);
    await sleep(10);
  }
}

// Resolves with the first milestone named `name` recorded after time `after` (performance.now).
export const waitMilestone = (page, name, { after = -1, timeout = 30000 } = {}) =>
  waitFor(page, `the milestone ${name}`, timeout,
    (n, a) => (window.keyvoraMilestones || []).find((m) => m.name === n && m.t > a), name, after);

export const milestones = (page) => peek(page, () => window.keyvoraMilestones || []);
export const dump = (page) => peek(page, () => Module.keyvoraDump());

// The element's rect when it is shown and no panel above it is faded out (a screen not in use
// stays in the tree at alpha 0), else null.
export const visibleRect = (page, path) => peek(page, (p) => {
  const box = Module.keyvoraRect(p);
  if (!box || !box.shown) return null;
  const lines = Module.keyvoraDump().split("\n");
  const parts = p.split("/");
  for (let depth = 1; depth <= parts.length; depth++) {
    const line = lines.find((l) => l.startsWith(parts.slice(0, depth).join("/") + ": ")) || "";
    const alpha = /\balpha=([\d.]+)/.exec(line);
    if (alpha && Number(alpha[1]) < 0.99) return null;
  }
  return box;
}, path);

// Input rests this long after each change of screen in the app, plus a margin.
export const SETTLE_MS = 400;

// Taps the middle of the element at `path`, which must be visible.
export async function tap(page, path) {
  const box = await visibleRect(page, path);
  if (!box) throw new Error(`${path} is not visible; the scene is:\n${await dump(page)}`);
  await page.touchscreen.tap(box.x + box.w / 2, box.y + box.h / 2);
}

// Closes the welcome card the app shows over the menu at its first start, if it comes within
// `wait` ms of the menu taking input.
export async function closeWelcome(page, { wait = 1000 } = {}) {
  const { t } = await waitMilestone(page, "input-open");
  let shown = false;
  for (const end = Date.now() + wait; !shown && Date.now() < end; await sleep(20)) {
    shown = Boolean(await visibleRect(page, paths.welcomeClose));
  }
  if (!shown) return t;
  // The card's arrival is a change of screen, so the first tap may fall in the app's input rest.
  for (const end = Date.now() + 5000; shown && Date.now() < end;) {
    await sleep(SETTLE_MS);
    await tap(page, paths.welcomeClose);
    for (const fade = Date.now() + 1500; shown && Date.now() < fade; await sleep(20)) {
      shown = Boolean(await visibleRect(page, paths.welcomeClose));
    }
  }
  await sleep(SETTLE_MS);
  if (shown) throw new Error(`the welcome card does not close; the scene is:\n${await dump(page)}`);
  return t;
}

// Opens accuracy training from the menu as soon as it takes input (closing the first start's
// welcome card), through its tutorial when the app shows it first (tapping Next every `pace` ms
// while it is visible). Resolves with the milestones of the mode opening and of its first
// instrument note, and the tutorial's taps (count, page time of the last). A clip starting to
// play is recorded as "note" or "note:<clip>"; instrument notes lie under Audio/Notes/.
export async function startAccuracyTraining(page, { pace = 600 } = {}) {
  const t = await closeWelcome(page);
  await tap(page, paths.accuracyButton);
  const opened = await waitMilestone(page, "state:AccuracyTraining", { after: t });
  const tutorial = { taps: 0, lastTap: opened.t };
  for (const end = Date.now() + 30000; Date.now() < end;) {
    const note = await peek(page, (a) => window.keyvoraMilestones.find((m) => m.t > a &&
      (m.name === "note" || m.name.startsWith("note:Audio/Notes/"))), opened.t);
    if (note) return { opened, note, tutorial };
    if (await visibleRect(page, paths.tutorialNext)) {
      await tap(page, paths.tutorialNext);
      tutorial.taps++;
      tutorial.lastTap = await peek(page, () => performance.now());
      await sleep(pace);
    } else {
      await sleep(10);
    }
  }
  const names = (await milestones(page)).map((m) => m.name).join(", ");
  throw new Error(`no note played within 30 s of opening accuracy training; milestones: ${names}; the scene is:\n${await dump(page)}`);
}

// The app's preference file, parsed, or null when it has none.
export const readPreferences = (page) => peek(page, () => {
  try {
    return JSON.parse(Module.FS.readFile("/data/preferences.json", { encoding: "utf8" }));
  } catch {
    return null;
  }
});
