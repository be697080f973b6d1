// Browser tests of the web build: the menu, audio after a tap, answers kept across a reload (and
// left alone by a visit that cannot read them), and opening offline after one visit, each in a fresh browser profile as a phone would see it.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { closeWelcome, Hand, launchBrowser, outcomes, pageThroughTutorial, paths, peek, phonePage, readPreferences,
  screenshotsDir, siteDir, sleep, startAccuracyTraining, visibleRect, waitFor, waitMilestone } from "../lib/browser.mjs";
import { serveSite } from "../lib/siteServer.mjs";

// Everything the page sends to the speakers also goes to an analyser the test can read.
function hookAudioOutput() {
  const connect = AudioNode.prototype.connect;
  window.keyvoraAnalysers = [];
  AudioNode.prototype.connect = function (target, ...rest) {
    const result = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode) {
      const analyser = this.context.createAnalyser();
      analyser.fftSize = 2048;
      connect.call(this, analyser);
      window.keyvoraAnalysers.push(analyser);
    }
    return result;
  };
}

// The loudest sample that reaches the speakers within `ms`, and the audio contexts' states.
const outputPeak = (page, ms) => peek(page, (duration) => new Promise((done) => {
  let peak = 0;
  const end = performance.now() + duration;
  const timer = setInterval(() => {
    for (const analyser of window.keyvoraAnalysers) {
      const samples = new Float32Array(analyser.fftSize);
      analyser.getFloatTimeDomainData(samples);
      for (const s of samples) peak = Math.max(peak, Math.abs(s));
    }
    if (performance.now() < end) return;
    clearInterval(timer);
    done({ peak, states: window.keyvoraAnalysers.map((a) => a.context.state) });
  }, 20);
}), ms);

const contextStates = (page) => peek(page, () => window.keyvoraAnalysers.map((a) => a.context.state));

// Two fingers spread apart from (x, y).
async function pinch(page, x, y) {
  const left = await page.touchscreen.touchStart(x - 20, y);
  const right = await page.touchscreen.touchStart(x + 20, y);
  for (let d = 10; d <= 150; d += 10) {
    await left.move(x - 20 - d, y);
    await right.move(x + 20 + d, y);
  }
  await left.end();
  await right.end();
}

// One finger dragged up by `distance` pixels from (x, y).
async function swipeUp(page, x, y, distance) {
  await page.touchscreen.touchStart(x, y);
  for (let d = 20; d <= distance; d += 20) await page.touchscreen.touchMove(x, y - d);
  await page.touchscreen.touchEnd();
}

// The questions asked in accuracy training by the preference file as IndexedDB holds it (the app's
// file system keeps each file of its /data folder there under its path); 0 without one.
// Before the page loads: IndexedDB refuses the page's first open (the app's reading of its data
// folder) and allows the later ones, as a storage that fails for a moment.
function blockFirstIndexedDbOpen() {
  const open = IDBFactory.prototype.open;
  let refused = false;
  IDBFactory.prototype.open = function (...args) {
    if (refused) return open.apply(this, args);
    refused = true;
    throw new DOMException("storage unavailable for this test", "UnknownError");
  };
}

async function storedQuestionCount() {
  if (!(await indexedDB.databases()).some((d) => d.name === "/data")) return 0;
  const request = (r) => new Promise((done, fail) => { r.onsuccess = () => done(r.result); r.onerror = () => fail(r.error); });
  const db = await request(indexedDB.open("/data"));
  try {
    if (!db.objectStoreNames.contains("FILE_DATA")) return 0;
    const entry = await request(db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/preferences.json"));
    const prefs = entry?.contents ? JSON.parse(new TextDecoder().decode(entry.contents)) : {};
    return prefs.values?.accuracyTraining_totalNotes?.int ?? 0;
  } finally {
    db.close();
  }
}

// Before the page loads: every text the loading line shows, in order, on window.keyvoraStatuses.
function recordStatusLine() {
  window.keyvoraStatuses = [];
  document.addEventListener("DOMContentLoaded", () => {
    const line = document.getElementById("status");
    new MutationObserver(() => window.keyvoraStatuses.push(line.textContent))
      .observe(line, { childList: true, characterData: true, subtree: true });
  });
}

// The page's own viewport: the visual viewport's zoom and how far the page is scrolled.
const viewport = (page) => peek(page, () => ({ scale: visualViewport.scale, x: scrollX, y: scrollY }));

describe("Keyvora in a phone's browser", () => {
  let site;
  let browser;
  before(async () => {
    mkdirSync(screenshotsDir, { recursive: true });
    site = await serveSite(siteDir);
  });
  after(() => site?.close());

  const freshBrowser = async () => {
    await browser?.close();
    browser = await launchBrowser();
    return browser;
  };
  after(() => browser?.close());

  test("the menu appears and the page neither zooms nor scrolls under the fingers", async () => {
    const page = await phonePage(await freshBrowser());
    await page.goto(site.url);
    await closeWelcome(page, new Hand(page));
    await page.screenshot({ path: join(screenshotsDir, "menu.png") });
    assert.ok(await visibleRect(page, paths.accuracyButton), "the menu's accuracy training button is visible");

    await pinch(page, 200, 120);
    await swipeUp(page, 200, 700, 300);
    await sleep(300);
    assert.deepEqual(await viewport(page), { scale: 1, x: 0, y: 0 }, "a pinch and a swipe leave the page as it was");
  });

  test("the loading line counts up to 100 % of the first screen, and a phone held sideways is asked to turn", async () => {
    const page = await phonePage(await freshBrowser(), recordStatusLine);
    await page.goto(site.url);
    await waitMilestone(page, "input-open");
    const shares = (await peek(page, () => window.keyvoraStatuses))
      .map((text) => /(\d+) %/.exec(text)?.[1]).filter(Boolean).map(Number);
    assert.ok(shares.length > 0, "the loading line showed a share");
    assert.ok(shares.every((share, i) => share <= 100 && (i === 0 || share >= shares[i - 1])), `shares: ${shares}`);

    await page.setViewport({ width: 915, height: 412, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    const sideways = await peek(page, () => ({
      card: getComputedStyle(document.getElementById("turn")).display,
      canvas: getComputedStyle(Module.canvas).visibility,
      text: document.getElementById("turn").textContent,
    }));
    await page.screenshot({ path: join(screenshotsDir, "landscape.png") });
    assert.deepEqual(sideways, { card: "flex", canvas: "hidden", text: "Turn your phoneKeyvora is played upright." });
  });

  test("a tap unlocks audio and the note reaches the speakers", async () => {
    const page = await phonePage(await freshBrowser(), hookAudioOutput);
    await page.goto(site.url);
    await waitMilestone(page, "input-open");
    const silent = await contextStates(page);
    assert.ok(silent.every((s) => s !== "running"), `before any tap the browser keeps audio off (states: ${silent})`);

    await startAccuracyTraining(page);
    const { peak, states } = await outputPeak(page, 1500);
    assert.ok(states.includes("running"), `audio runs after the tap (states: ${states})`);
    assert.ok(peak > 0.01, `the note is heard (peak ${peak.toFixed(4)})`);
    await page.screenshot({ path: join(screenshotsDir, "question.png") });
  });

  test("an answered question is stored while the page is in the background and counted after a reload", async () => {
    const page = await phonePage(await freshBrowser());
    await page.goto(site.url);
    const hand = new Hand(page);
    await startAccuracyTraining(page, hand);
    await hand.tap(paths.key("C"), outcomes.appears(`${paths.key("C")}/Mark`));

    const other = await browser.newPage();  // the player switches to another app: the page is hidden
    await other.bringToFront();
    await waitFor(page, "the page to be hidden", 5000, () => document.visibilityState === "hidden");
    // A hidden page may be discarded at any moment, so the file must reach IndexedDB now.
    await waitFor(page, "the preference file in IndexedDB to count the question", 5000, storedQuestionCount);
    // Nothing sounds from a hidden page, and its audio thread rests.
    await waitFor(page, "the audio context to be suspended", 5000, () => Module.keyvoraAudio.context.state === "suspended");

    await page.bringToFront();
    await waitFor(page, "the audio context to run again", 5000, () => Module.keyvoraAudio.context.state === "running");
    await page.reload();
    await waitMilestone(page, "input-open");
    const prefs = await readPreferences(page);
    assert.ok(prefs, "the preference file is there after the reload");
    assert.ok(prefs.values?.accuracyTraining_totalNotes?.int >= 1, JSON.stringify(prefs.values));

    // A visit that cannot read the storage starts afresh and tells the player once, but its saves
    // leave what is stored alone (the tab before it is closed: one tab has the data at a time).
    await page.close();
    const blind = await phonePage(browser, blockFirstIndexedDbOpen);
    await blind.goto(site.url);
    await waitMilestone(blind, "input-open");
    const told = await waitFor(blind, "the notice of the unreadable storage", 5000,
      () => document.getElementById("keyvora-notice")?.hidden === false && document.getElementById("keyvora-notice").textContent);
    assert.match(told, /could not be read/);
    const ok = await peek(blind, () => {
      const r = document.querySelector("#keyvora-notice button").getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    });
    await blind.touchscreen.tap(ok.x, ok.y);
    await waitFor(blind, "the notice to go", 3000, () => document.getElementById("keyvora-notice").hidden);
    await startAccuracyTraining(blind);  // a save of this visit is due
    await other.bringToFront();  // the blind visit is hidden, so it saves
    await waitFor(blind, "the blind visit to be hidden", 5000, () => document.visibilityState === "hidden");
    await sleep(1500);
    assert.ok(await peek(blind, storedQuestionCount) >= 1, "the stored answer survives a visit that could not read it");
    await blind.close();
  });

  test("the pitch check's sounds are fetched only when a check starts, then its first note plays", async () => {
    const page = await phonePage(await freshBrowser());
    const undecoded = [];
    page.on("console", (message) => { if (message.text().includes("is neither Ogg Vorbis nor FLAC")) undecoded.push(message.text()); });
    await page.goto(site.url);
    const hand = new Hand(page);
    await closeWelcome(page, hand);
    await waitFor(page, "every instrument's samples", 60000,
      () => window.keyvoraMilestones.filter((m) => m.name.startsWith("samples:")).length === 16);
    const fetched = () => performance.getEntriesByType("resource").filter((r) => r.name.includes("/samples/check-")).length;
    assert.equal(await peek(page, fetched), 0, "no pitch check pack before a check");
    await hand.tap("MenuPanel/StatsButton", outcomes.entered("Stats"));
    await hand.tap("StatsPanel/PitchCheckButton", outcomes.entered("PitchCheck"));
    await pageThroughTutorial(page, hand);
    await waitMilestone(page, "samples:Check/Maskers", { timeout: 60000 });
    await waitFor(page, "the check's first note", 60000,
      () => window.keyvoraMilestones.some((m) => /^note:Audio\/(Notes|Check)\/(?!Maskers)/.test(m.name)));
    assert.ok(await peek(page, fetched) >= 9, "the check's packs came once it started");
    // The low octaves are FLAC, the rest Ogg Vorbis: both decode inside the page.
    await waitMilestone(page, "samples:Check/Cello", { timeout: 60000 });
    await waitMilestone(page, "samples:Check/Bassoon", { timeout: 60000 });
    assert.deepEqual(undecoded, [], "every clip of the check decoded");
  });

  test("after one visit the app opens with the network off, its samples and fallback font too", async () => {
    const page = await phonePage(await freshBrowser());
    await page.goto(site.url);
    await waitMilestone(page, "input-open");
    await waitFor(page, "the files kept for offline use", 60000, () => window.keyvoraOfflineReady === true);
    await waitFor(page, "every instrument's samples", 60000,
      () => window.keyvoraMilestones.filter((m) => m.name.startsWith("samples:")).length === 16);

    await page.setOfflineMode(true);
    await page.reload();
    await waitMilestone(page, "input-open");
    assert.ok(await peek(page, () => navigator.serviceWorker.controller !== null), "the service worker answered");
    await waitMilestone(page, "samples:Piano");
    await waitFor(page, "the fallback font in the app's files", 10000,
      () => Module.FS.analyzePath("/assets/fonts/DejaVuSans.ttf").exists);
  });

  test("a revisit with the browser's HTTP cache cleared takes every kept file from the service worker", async () => {
    const page = await phonePage(await freshBrowser());
    await page.goto(site.url);
    await waitMilestone(page, "input-open");
    await waitFor(page, "every file of the site kept", 120000, () => window.keyvoraOfflineComplete === true);

    await (await page.createCDPSession()).send("Network.clearBrowserCache");
    const before = site.bytesSent();
    await page.reload();
    await waitMilestone(page, "input-open");
    await waitFor(page, "every instrument's samples", 60000,
      () => window.keyvoraMilestones.filter((m) => m.name.startsWith("samples:")).length === 16);
    const sent = site.bytesSent() - before;
    assert.ok(sent < 1e5, `the revisit downloaded ${sent} bytes`);
  });
});
