// Loading benchmark of the web build: a first visit over a throttled 4G link, measuring the bytes and
// time until the menu takes input, the time until accuracy training plays its first note, and the
// longest gap between animation frames while the samples stream in.
//   node bench/web_loading.mjs [runs]   (the site folder: $KEYVORA_WEB_SITE, else build-web/site)
import { Hand, launchBrowser, peek, phonePage, siteDir, startAccuracyTraining } from "../tools/web/lib/browser.mjs";
import { serveSite } from "../tools/web/lib/siteServer.mjs";

const LINK = { latency: 170, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 };  // bytes/s
const GOALS = { menuBytes: 3e6, menuSeconds: 3, playableSeconds: 6, frameGapMs: 50 };
const QUIET_MS = 3000;       // the samples are in once the network has been idle this long
const STREAM_LIMIT_MS = 180000;
const TOUCH_GAP_MS = 500;  // a quick player's pause between what a touch did and the next touch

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
async function watchNetwork(page) {
  const cdp = await page.createCDPSession();
  const state = { pending: new Set(), bytes: 0, lastChange: Date.now() };
  const settle = (id) => { state.pending.delete(id); state.lastChange = Date.now(); };
  cdp.on("Network.requestWillBeSent", ({ requestId }) => { state.pending.add(requestId); state.lastChange = Date.now(); });
  cdp.on("Network.loadingFinished", ({ requestId, encodedDataLength }) => { state.bytes += encodedDataLength; settle(requestId); });
  cdp.on("Network.loadingFailed", ({ requestId }) => settle(requestId));
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  await cdp.send("Network.emulateNetworkConditions", { offline: false, ...LINK });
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

async function oneVisit(url) {
  const browser = await launchBrowser();
  try {
    const page = await phonePage(browser, recordFrames);
    // The service worker's own fetches would escape the page's throttling; a first visit gets
    // nothing from it anyway.
    await page.setBypassServiceWorker(true);
    const network = await watchNetwork(page);
    page.goto(url, { waitUntil: "domcontentloaded" }).catch(() => undefined);
    const { opened, note, tutorial } = await startAccuracyTraining(page, new Hand(page, { gaps: [TOUCH_GAP_MS] }));
    await networkQuiet(network);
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

const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const size = (bytes) => (bytes < 1e5 ? `${(bytes / 1e3).toFixed(1)} kB` : mb(bytes));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const verdict = (value, goal) => (value <= goal ? "ok" : "MISSED");

function printFigures(visits) {
  const rows = [
    ["downloaded until the menu shows", (v) => v.menuBytes, mb, GOALS.menuBytes],
    ["first byte to the menu taking input", (v) => v.menuSeconds, (s) => `${s.toFixed(2)} s`, GOALS.menuSeconds],
    ["first byte to accuracy training playable", (v) => v.playableSeconds, (s) => `${s.toFixed(2)} s`, GOALS.playableSeconds],
    ["longest gap between frames while samples stream", (v) => v.frameGap.ms, (ms) => `${ms.toFixed(0)} ms`, GOALS.frameGapMs],
  ];
  console.log(`\n${"figure".padEnd(50)}${"median".padStart(10)}${"worst".padStart(10)}   goal`);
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

const runs = Math.max(1, Number(process.argv[2] || 3));
const site = await serveSite(siteDir);
try {
  console.log(`Keyvora web loading: ${runs} first visit(s), ${LINK.downloadThroughput * 8 / 1e6} Mbit/s down, ` +
    `${LINK.latency} ms latency, cache off, a fresh profile each; MB = 10^6 bytes, gzip as a web host sends it`);
  const visits = [];
  for (let run = 1; run <= runs; run++) {
    const v = await oneVisit(site.url);
    visits.push(v);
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
  printFigures(visits);
  printFiles(visits.at(-1), site.url);
} finally {
  await site.close();
}
