// Drives the built site in Debian's Chromium as a phone would: a fresh profile, touch at 400 x 800,
// a player's held touches and keys on the app's elements by their path, each checked for what it
// did, and reads of the app's milestones and files.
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

// The page's own DevTools session, made once.
async function session(page) {
  if (!sessions.has(page)) sessions.set(page, await page.createCDPSession());
  return sessions.get(page);
}

// Runs fn(...args) in the page and resolves with its JSON value. Unlike page.evaluate, it does not
// count as a user gesture, so the page gets to play audio only through a real tap.
export async function peek(page, fn, ...args) {
  const { result, exceptionDetails } = await (await session(page)).send("Runtime.evaluate", {
    expression: `(${fn})(...${JSON.stringify(args)})`, returnByValue: true, awaitPromise: true, userGesture: false,
  });
  if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
  return result.value;
}

export const pageNow = (page) => peek(page, () => performance.now());

// Resolves once the promise that check() makes gives a true value, with that value.
export async function until(what, timeout, check) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await check().catch(() => undefined);  // also while a reload replaces the page
    if (value) return value;
    if (Date.now() > end) throw new Error(`waited ${timeout} ms for ${what}`);
    await sleep(10);
  }
}

// Resolves once fn(...args) gives a true value in the page, with that value.
export const waitFor = (page, what, timeout, fn, ...args) => until(what, timeout, () => peek(page, fn, ...args));

// The first milestone named `name` recorded after time `after` (performance.now), or undefined.
const milestoneAfter = (page, name, after) =>
  peek(page, (n, a) => (window.keyvoraMilestones || []).find((m) => m.name === n && m.t > a), name, after);

// Resolves with the first milestone named `name` recorded after time `after`.
export const waitMilestone = (page, name, { after = -1, timeout = 30000 } = {}) =>
  until(`the milestone ${name}`, timeout, () => milestoneAfter(page, name, after));

export const milestones = (page) => peek(page, () => window.keyvoraMilestones || []);
export const dump = (page) => peek(page, () => Module.keyvoraDump());

// What the dump says of the element at `path` after its path ("shown rect=... text=..."), or "".
export const line = (page, path) => peek(page, (p) => {
  const prefix = `${p}: `;
  return Module.keyvoraDump().split("\n").find((l) => l.startsWith(prefix))?.slice(prefix.length) ?? "";
}, path);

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

// What a touch or key must make the app do, as { what, seen(page, since) }: seen resolves with a
// true value once the app has done it, `since` being the page time of the touch. Most read the
// element's line of the dump.
const shownLine = (what, path, holds) => ({ what, seen: async (page) => holds(await line(page, path)) });
export const outcomes = {
  entered: (state) => ({
    what: `the app enters ${state}`,
    seen: (page, since) => milestoneAfter(page, `state:${state}`, since),
  }),
  // A clip starting to play is the milestone "note:<clip>"; instrument notes lie under Audio/Notes/.
  played: (clip) => ({
    what: `${clip} plays`,
    seen: (page, since) => peek(page, (c, a) =>
      window.keyvoraMilestones.find((m) => m.t > a && m.name.startsWith(`note:${c}`)), clip, since),
  }),
  shows: (path, text) => shownLine(`${path} shows ${text}`, path, (l) => l.includes(text)),
  appears: (path) => shownLine(`${path} is shown`, path, (l) => l.startsWith("shown ")),
  // A panel takes touches while it is open and lets them through once it goes (the dump has it
  // as "hidden" once it has faded out).
  opens: (panel) => shownLine(`${panel} opens`, panel, (l) => l.includes("blocks=yes")),
  closes: (panel) => shownLine(`${panel} closes`, panel, (l) => l.includes("blocks=no") || l === "hidden"),
  changes: (path, was) => shownLine(`${path} changes`, path, (l) => l !== was),
};

// A player's holds and the pauses between their touches, in milliseconds.
const HOLDS_MS = [95, 140, 80, 120, 150, 105, 85, 130, 110];
const GAPS_MS = [700, 1300, 500, 950, 2000, 600, 550, 800, 1100, 500, 650];

// Keys as CDP's Input.dispatchKeyEvent names them.
const KEYS = {
  Escape: { key: "Escape", code: "Escape", windowsVirtualKeyCode: 27 },
  Enter: { key: "Enter", code: "Enter", windowsVirtualKeyCode: 13, text: "\r" },
};
const letterKey = (c) =>
  ({ key: c, code: `Key${c.toUpperCase()}`, windowsVirtualKeyCode: c.toUpperCase().charCodeAt(0), text: c });

// A player's finger and keyboard on the phone. A touch is one touchstart, a real wait of 80 to
// 150 ms and one touchend, sent as a touchscreen sends them (CDP's Input.dispatchTouchEvent); each
// comes 0.5 to 2 s after the player saw what the one before did, or after what the player waits
// for (a note to answer). Holds and pauses vary in a fixed order, so a run repeats. Every action
// names the outcome it must have and throws when the app does not show it in time: a player who
// has to touch twice has met a fault.
export class Hand {
  #page;
  #holds;
  #gaps;
  #count = 0;
  #seen = -Infinity;  // page time the last outcome was seen
  #log;

  constructor(page, { holds = HOLDS_MS, gaps = GAPS_MS, log = () => {} } = {}) {
    this.#page = page;
    this.#holds = holds;
    this.#gaps = gaps;
    this.#log = log;
  }

  // The next pause counts from now, as from a player's first look at what the page shows.
  async look() {
    this.#seen = await pageNow(this.#page);
  }

  // Touches the middle of the element at `path`.
  async tap(path, outcome, options = {}) {
    return this.#act(path, outcome, { ...options, target: path }, async (cdp, hold, box) => {
      const point = { x: box.x + box.w / 2, y: box.y + box.h / 2 };
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
      await sleep(hold);
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    });
  }

  // Drags the slider at `path` from the place of share `from` along it to that of share `to`.
  async drag(path, from, to, outcome) {
    return this.#act(`${path} dragged`, outcome, { target: path }, async (cdp, hold, box) => {
      const at = (share) => ({ x: box.x + box.w * share, y: box.y + box.h / 2 });
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at(from)] });
      for (let step = 1; step <= 6; step++) {
        await sleep(hold / 6);
        await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [at(from + (to - from) * step / 6)] });
      }
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    });
  }

  // Presses a key of a keyboard (Escape, Enter) for as long as a tap.
  async key(name, outcome, options = {}) {
    return this.#act(`key ${name}`, outcome, options, (cdp, hold) => pressKey(cdp, KEYS[name], hold));
  }

  // Types `text` on a keyboard as one action, a key every 150 ms.
  async type(text, outcome) {
    return this.#act(`typed "${text}"`, outcome, {}, async (cdp) => {
      for (const c of text) await pressKey(cdp, letterKey(c), 100).then(() => sleep(50));
    });
  }

  // One action: the pause, the wait until its target element is visible, the input, then its
  // outcome within `within` ms. `after` is the page time of what the player waited for (a note),
  // when the pause counts from it.
  async #act(label, outcome, { target, after, within = 3000 }, perform) {
    const page = this.#page;
    const step = this.#count++;
    const hold = this.#holds[step % this.#holds.length];
    const gap = this.#gaps[step % this.#gaps.length];
    if (this.#seen === -Infinity) await this.look();
    await sleep(Math.max(this.#seen, after ?? -Infinity) + gap - await pageNow(page));
    const box = target && await until(`${target} to be visible`, 10000, () => visibleRect(page, target))
      .catch(async (error) => { throw new Error(`${error.message}; the scene is:\n${await dump(page)}`); });
    const since = await pageNow(page);
    await perform(await session(page), hold, box);
    const released = await pageNow(page);
    const seen = await until(outcome.what, within, () => outcome.seen(page, since)).catch(async () => {
      const names = (await milestones(page)).filter((m) => m.t > since).map((m) => m.name).join(", ");
      throw new Error(`${label}, held ${hold} ms, did not act: waited ${within} ms for ${outcome.what}; ` +
        `milestones since: ${names || "none"}; the scene is:\n${await dump(page)}`);
    });
    this.#seen = await pageNow(page);
    this.#log(`${step + 1}. ${label}: paused ${gap} ms, held ${hold} ms; ${outcome.what}`);
    return { since, released, seen };
  }
}

async function pressKey(cdp, key, hold) {
  await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", ...key });
  await sleep(hold);
  const { text, ...up } = key;
  await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", ...up });
}

// Closes the welcome card the app shows over the menu at its first start, if it comes within
// `wait` ms of the menu taking input. Resolves with the page time the menu took input.
export async function closeWelcome(page, hand, { wait = 1000 } = {}) {
  const { t } = await waitMilestone(page, "input-open");
  const shown = await until("the welcome card", wait, () => visibleRect(page, paths.welcomeClose)).catch(() => null);
  if (!shown) return t;
  await hand.look();
  await hand.tap(paths.welcomeClose, outcomes.closes("ProfilePanel"));
  return t;
}

// Pages through the tutorial on screen, one touch of Next a slide; the last one closes it.
// Resolves with the number of touches and the page time the last one was released.
export async function pageThroughTutorial(page, hand) {
  for (;;) {
    const [, slide, slides] = /text="(\d+)\/(\d+) /.exec(await line(page, "TutorialPanel/Info")) || [];
    if (!slide) throw new Error(`the tutorial shows no slide number; the scene is:\n${await dump(page)}`);
    const last = slide === slides;
    const next = last ? outcomes.closes("TutorialPanel")
      : outcomes.shows("TutorialPanel/Info", `text="${Number(slide) + 1}/${slides} `);
    const { released } = await hand.tap(paths.tutorialNext, next);
    if (last) return { taps: Number(slides), lastTap: released };
  }
}

// The first instrument note played after page time `after`.
export const firstNote = (page, after, timeout = 30000) =>
  until(`an instrument note after ${after.toFixed(0)} ms`, timeout, () => peek(page, (a) =>
    window.keyvoraMilestones.find((m) => m.t > a && m.name.startsWith("note:Audio/Notes/")), after));

// Opens accuracy training from the menu as soon as it takes input (closing the first start's
// welcome card), through its tutorial when the app shows it first. Resolves with the milestones
// of the mode opening and of its first instrument note, and the tutorial's touches (count, page
// time of the last one's release).
export async function startAccuracyTraining(page, hand = new Hand(page)) {
  await closeWelcome(page, hand);
  // Behind a loading card, the mode opens once one of its instruments is in.
  const { seen: opened } = await hand.tap(paths.accuracyButton, outcomes.entered("AccuracyTraining"), { within: 30000 });
  const tutorial = (await line(page, "TutorialPanel")).includes("blocks=yes")
    ? await pageThroughTutorial(page, hand) : { taps: 0, lastTap: opened.t };
  const note = await firstNote(page, opened.t).catch(async (error) => {
    const names = (await milestones(page)).map((m) => m.name).join(", ");
    throw new Error(`${error.message}; milestones: ${names}; the scene is:\n${await dump(page)}`);
  });
  return { opened, note, tutorial };
}

// The app's preference file, parsed, or null when it has none.
export const readPreferences = (page) => peek(page, () => {
  try {
    return JSON.parse(Module.FS.readFile("/data/preferences.json", { encoding: "utf8" }));
  } catch {
    return null;
  }
});
