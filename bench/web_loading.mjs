// Loading benchmark of the web build: first visits over a throttled 4G link, measuring the bytes and
// time until the menu takes input (the first screen), the time until accuracy training plays its
// first note, and the longest gap between animation frames while the samples stream in; one visit
// over slow 3G up to its first note; then the processor time the page takes on the still menu, on
// screen and hidden.
//   node bench/web_loading.mjs [runs]   (the 4G visits; the site folder: $KEYVORA_WEB_SITE, else build-web/site)
import { closeWelcome, Hand, launchBrowser, peek, phonePage, siteDir, sleep, startAccuracyTraining, waitMilestone }
  from "../tools/web/lib/browser.mjs";
import { serveSite } from "../tools/web/lib/siteServer.mjs";

// The links, as Chromium's network conditions emulate them (throughputs in bytes/s). Over 4G the
// visit lasts until every sample is in; over slow 3G until the first note, the streaming of the
// other instruments taking minutes more.
const PROFILES = [
  { name: "4G", link: { latency: 170, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 },
    goals: { menuBytes: 3e6, menuSeconds: 3, playableSeconds: 6, frameGapMs: 50 }, wholeStream: true },
  { name: "slow 3G", link: { latency: 400, downloadThroughput: 4e5 / 8, uploadThroughput: 4e5 / 8 },
    goals: { menuBytes: 1.2e6, menuSeconds: 25, playableSeconds: 40 }, wholeStream: false, runs: 1 },
];
const MENU_LIMIT_MS = 120000;
const QUIET_MS = 3000;       // the samples are in once the network has been idle this long
const STREAM_LIMIT_MS = 180000;
const TOUCH_GAP_MS = 500;  // a quick player's pause between what a touch did and the next touch
const IDLE_GOALS = { menuShare: 0.01, hiddenShare: 0.002 };  // of one core
const IDLE_MS = 10000;     // each idle figure is the processor time over this long

// Every frame's requestAnimationFrame time stamp, from the document's start.
function recordFrames() {
  window.keyvoraFrames = [];
  const frame = (t) => {
    window.keyvoraFrames.push(t);
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

// What the page saw: navigation and resource timings, milestones and frame times.
const pageRecord = (page) => peek(page, () => {
  const nav = performance.getEntriesByType("navigation")[0];
  const entry = (e) => ({ name: e.name, start: e.startTime, responseStart: e.responseStart, end: e.responseEnd,
    transfer: e.transferSize, encoded: e.encodedBodySize, decoded: e.decodedBodySize });
  return { nav: entry(nav), resources: performance.getEntriesByType("resource").map(entry),
    milestones: window.keyvoraMilestones, frames: window.keyvoraFrames };
});

// Counts requests in flight and the bytes the network delivered, as the browser's DevTools see them.
async function watchNetwork(page, link) {
  const cdp = await page.createCDPSession();
  const state = { pending: new Set(), bytes: 0, lastChange: Date.now() };
  const settle = (id) => { state.pending.delete(id); state.lastChange = Date.now(); };
  cdp.on("Network.requestWillBeSent", ({ requestId }) => { state.pending.add(requestId); state.lastChange = Date.now(); });
  cdp.on("Network.loadingFinished", ({ requestId, encodedDataLength }) => { state.bytes += encodedDataLength; settle(requestId); });
  cdp.on("Network.loadingFailed", ({ requestId }) => settle(requestId));
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  if (link) await cdp.send("Network.emulateNetworkConditions", { offline: false, ...link });
  return state;
}

async function networkQuiet(network) {
  const end = Date.now() + STREAM_LIMIT_MS;
  while (Date.now() < end && (network.pending.size > 0 || Date.now() - network.lastChange < QUIET_MS)) {
    await new Promise((done) => setTimeout(done, 100));
  }
}

// Bytes that had arrived by time t: whole files before it, the received share of one in flight.
function bytesBy(record, t) {
  let bytes = 0;
  for (const e of [record.nav, ...record.resources]) {
    if (e.end <= t) bytes += e.transfer;
    else if (e.responseStart < t && e.end > e.responseStart) bytes += e.transfer * (t - e.responseStart) / (e.end - e.responseStart);
  }
  return bytes;
}

// The longest gap between two frames from `from` to `to`, and when it ended.
function longestGap(frames, from, to) {
  let gap = { ms: 0, at: from };
  for (let i = 1; i < frames.length; i++) {
    if (frames[i - 1] < from || frames[i] > to) continue;
    if (frames[i] - frames[i - 1] > gap.ms) gap = { ms: frames[i] - frames[i - 1], at: frames[i] };
  }
  return gap;
}

// When the samples of the note's instrument were in ("note:Audio/Notes/<Instrument>/<note>"), in
// seconds from the first byte, or null when the milestone does not name it.
function samplesOf(note, samples, firstByte) {
  const instrument = /^note:Audio\/Notes\/([^/]+)\//.exec(note.name)?.[1];
  const ready = samples.find((m) => m.name === `samples:${instrument}`);
  return ready ? (ready.t - firstByte) / 1000 : null;
}

async function oneVisit(url, profile) {
  const browser = await launchBrowser();
  try {
    const page = await phonePage(browser, recordFrames);
    // The service worker's own fetches would escape the page's throttling; a first visit gets
    // nothing from it anyway.
    await page.setBypassServiceWorker(true);
    const network = await watchNetwork(page, profile.link);
    page.goto(url, { waitUntil: "domcontentloaded" }).catch(() => undefined);
    await waitMilestone(page, "input-open", { timeout: MENU_LIMIT_MS });
    const { opened, note, tutorial } = await startAccuracyTraining(page, new Hand(page, { gaps: [TOUCH_GAP_MS] }));
    if (profile.wholeStream) await networkQuiet(network);
    const record = await pageRecord(page);
    const find = (name) => record.milestones.find((m) => m.name === name);
    const firstByte = record.nav.responseStart;
    const open = find("input-open").t;
    const firstFrame = find("first-frame").t;
    const samples = record.milestones.filter((m) => m.name.startsWith("samples:"));
    const streamEnd = Math.max(note.t, ...samples.map((m) => m.t));
    return {
      menuBytes: bytesBy(record, open),
      menuSeconds: (open - firstByte) / 1000,
      firstFrameSeconds: (firstFrame - firstByte) / 1000,
      playableSeconds: (note.t - firstByte) / 1000,
      frameGap: longestGap(record.frames, firstFrame, streamEnd),
      openedSeconds: (opened.t - firstByte) / 1000,
      tutorialTaps: tutorial.taps,
      tutorialSeconds: (tutorial.lastTap - firstByte) / 1000,
      noteWaitMs: note.t - tutorial.lastTap,
      noteSamplesSeconds: samplesOf(note, samples, firstByte),
      instruments: samples.length,
      streamSeconds: (streamEnd - firstByte) / 1000,
      pageBytes: bytesBy(record, Infinity),
      networkBytes: network.bytes,
      files: [record.nav, ...record.resources].map((e) => ({ ...e, beforeMenu: e.end <= open })),
    };
  } finally {
    await browser.close();
  }
}

// Processor seconds of the browser's renderer processes (the page's, its service worker's), by
// Chromium's own process list.
async function rendererSeconds(cdp) {
  const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
  return processInfo.filter((p) => p.type === "renderer").reduce((sum, p) => sum + p.cpuTime, 0);
}

async function coreShare(cdp, ms) {
  const start = await rendererSeconds(cdp);
  await sleep(ms);
  return (await rendererSeconds(cdp) - start) / (ms / 1000);
}

// The still menu after a first visit over an open link: the samples in, the welcome card closed
// by a tap (which also lets audio start), then the page on screen and hidden behind another tab.
async function idleVisit(url) {
  const browser = await launchBrowser();
  try {
    const cdp = await browser.target().createCDPSession();
    const page = await phonePage(browser);
    await page.setBypassServiceWorker(true);
    const network = await watchNetwork(page, null);
    await page.goto(url, { waitUntil: "domcontentloaded" });
    await closeWelcome(page, new Hand(page, { gaps: [TOUCH_GAP_MS] }));
    await networkQuiet(network);
    const menuShare = await coreShare(cdp, IDLE_MS);
    const other = await browser.newPage();
    await other.bringToFront();
    const hidden = await peek(page, () => document.visibilityState === "hidden");
    const hiddenShare = await coreShare(cdp, IDLE_MS);
    return { menuShare, hiddenShare, hidden };
  } finally {
    await browser.close();
  }
}

function printIdle(idle) {
  const percent = (share) => `${(share * 100).toFixed(2)} %`;
  console.log(`
${"processor time of the page (one core = 100 %)".padEnd(50)}${"measured".padStart(10)}   goal`);
  for (const [name, share, goal] of [["still menu on screen", idle.menuShare, IDLE_GOALS.menuShare],
    [`still menu, tab hidden${idle.hidden ? "" : " (the page did not see itself hidden)"}`, idle.hiddenShare,
      IDLE_GOALS.hiddenShare]]) {
    console.log(`${name.padEnd(50)}${percent(share).padStart(10)}   < ${percent(goal)}  ${share < goal ? "ok" : "MISSED"}`);
  }
}

const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const size = (bytes) => (bytes < 1e5 ? `${(bytes / 1e3).toFixed(1)} kB` : mb(bytes));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const verdict = (value, goal) => (value <= goal ? "ok" : "MISSED");

function printFigures(profile, visits) {
  const { goals } = profile;
  const rows = [
    ["downloaded until the menu shows (first screen)", (v) => v.menuBytes, mb, goals.menuBytes],
    ["first byte to the menu taking input", (v) => v.menuSeconds, (s) => `${s.toFixed(2)} s`, goals.menuSeconds],
    ["first byte to accuracy training playable", (v) => v.playableSeconds, (s) => `${s.toFixed(2)} s`, goals.playableSeconds],
    ["longest gap between frames while samples stream", (v) => v.frameGap.ms, (ms) => `${ms.toFixed(0)} ms`, goals.frameGapMs],
  ].filter((row) => row[3] !== undefined);
  console.log(`\n${profile.name.padEnd(50)}${"median".padStart(10)}${"worst".padStart(10)}   goal`);
  for (const [name, value, show, goal] of rows) {
    const values = visits.map(value);
    const worst = Math.max(...values);
    console.log(`${name.padEnd(50)}${show(median(values)).padStart(10)}${show(worst).padStart(10)}   ≤ ${show(goal)}  ${verdict(worst, goal)}`);
  }
}

function printFiles(visit, site) {
  console.log("\nfiles of the last visit (as sent, then as read):");
  for (const f of visit.files) {
    const name = f.name.startsWith(site) ? f.name.slice(site.length) || "/" : f.name;
    console.log(`  ${name.padEnd(40)}${size(f.transfer).padStart(10)}${size(f.decoded).padStart(10)}   ${f.beforeMenu ? "before the menu" : "after"}`);
  }
  console.log(`  in all: ${mb(visit.pageBytes)} by the page's resource timing, ${mb(visit.networkBytes)} by DevTools' network events`);
}

function printVisit(run, v) {
  console.log(`visit ${run}: first frame at ${v.firstFrameSeconds.toFixed(2)} s, menu after ${mb(v.menuBytes)} and ` +
    `${v.menuSeconds.toFixed(2)} s; training opened at ` +
    `${v.openedSeconds.toFixed(2)} s, ${v.tutorialTaps} taps on the tutorial's Next (each ${TOUCH_GAP_MS} ms ` +
    `after the slide before showed, the last released at ${v.tutorialSeconds.toFixed(2)} s), first note at ` +
    `${v.playableSeconds.toFixed(2)} s ` +
    `(${v.noteWaitMs.toFixed(0)} ms after that tap's release; its instrument's samples in at ` +
    `${v.noteSamplesSeconds === null ? "?" : v.noteSamplesSeconds.toFixed(2)} s); ` +
    `${v.instruments} instruments in by ${v.streamSeconds.toFixed(1)} s; longest frame gap ` +
    `${v.frameGap.ms.toFixed(0)} ms, ending ${(v.frameGap.at / 1000).toFixed(2)} s into the page`);
}

const runs = Math.max(1, Number(process.argv[2] || 3));
const site = await serveSite(siteDir);
try {
  for (const profile of PROFILES) {
    const { link } = profile;
    const count = profile.runs ?? runs;
    console.log(`\nKeyvora web loading over ${profile.name}: ${count} first visit(s), ` +
      `${link.downloadThroughput * 8 / 1e6} Mbit/s down, ${link.latency} ms latency, cache off, a fresh profile ` +
      "each; MB = 10^6 bytes, gzip as a web host sends it");
    const visits = [];
    for (let run = 1; run <= count; run++) {
      visits.push(await oneVisit(site.url, profile));
      printVisit(run, visits.at(-1));
    }
    printFigures(profile, visits);
    printFiles(visits.at(-1), site.url);
  }
  printIdle(await idleVisit(site.url));
} finally {
  await site.close();
}
