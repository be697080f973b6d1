// Tap-to-sound of the web build on the audio clock, beside the floor of a bare Web Audio page in the
// same browser: from the touch event that sounds a note (the last one before it) to the moment its
// clip starts on the audio context's clock. Both pages map a touch's time stamp onto that clock
// with the context's output time stamp, so their figures differ by what the app adds.
//   node bench/web_sound.mjs [taps]   (the site folder: $KEYVORA_WEB_SITE, else build-web/site)
import { Hand, closeWelcome, launchBrowser, outcomes, peek, phonePage, siteDir, sleep } from "../tools/web/lib/browser.mjs";
import { serveSite } from "../tools/web/lib/siteServer.mjs";

const GOAL_MS = 10;  // the app within this much of the bare page
const WARM_UP = 3;   // the first touches wake the audio context; they are not counted

// Notes each touch on the audio clock; run in the page before its own scripts.
function recordTouches() {
  window.keyvoraTouches = [];
  const note = (event) => {
    const context = window.Module?.keyvoraAudio?.context || window.bareContext;
    if (!context || context.state !== "running") return;
    const stamp = context.getOutputTimestamp();
    window.keyvoraTouches.push(stamp.contextTime + (event.timeStamp - stamp.performanceTime) / 1000);
  };
  for (const kind of ["touchstart", "touchend"]) window.addEventListener(kind, note, { capture: true, passive: true });
}

// The bare page: a buffer source started in the touch handler itself.
const BARE_PAGE = `<!doctype html><body style="margin:0"><div style="width:100vw;height:100vh"></div><script>
  const context = (window.bareContext = new AudioContext({ sampleRate: 44100, latencyHint: "interactive" }));
  const buffer = context.createBuffer(1, 8820, 44100);
  buffer.getChannelData(0).forEach((_, i, a) => (a[i] = 0.3 * Math.sin(i / 10)));
  window.bareStarts = [];
  document.addEventListener("touchstart", () => {
    if (context.state !== "running") return void context.resume();
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    source.start();
    window.bareStarts.push(context.currentTime);
  }, { passive: true });
</script>`;

async function touch(page, point, hold) {
  const cdp = await page.createCDPSession();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
  await sleep(hold);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// Each start's delay from the last touch before it, in ms.
const delays = (touches, starts) => starts.map((start) => {
  const before = touches.filter((t) => t <= start);
  return before.length ? (start - before.at(-1)) * 1000 : NaN;
}).filter((ms) => Number.isFinite(ms));

async function tapsOn(page, point, taps, starts) {
  for (let i = 0; i < taps + WARM_UP; i++) {
    await touch(page, point, 90);
    await sleep(400 + (i % 5) * 70);
  }
  const seen = await peek(page, starts);
  const touches = await peek(page, () => window.keyvoraTouches);
  return delays(touches, seen.slice(-taps));
}

async function bareFloor(browser, taps) {
  const page = await phonePage(browser);
  await page.setContent(BARE_PAGE);
  await page.evaluate(recordTouches);
  return tapsOn(page, { x: 200, y: 400 }, taps, () => window.bareStarts);
}

async function appTaps(browser, url, taps) {
  const page = await phonePage(browser, recordTouches);
  await page.goto(url, { waitUntil: "domcontentloaded" });
  const hand = new Hand(page);
  await closeWelcome(page, hand);
  await hand.tap("MenuPanel/FreePlayButton", outcomes.entered("FreeKeyboard"), { within: 60000 });
  await hand.tap("FreePlayPanel/Keyboard/C4", outcomes.played("Audio/Notes/"), { within: 60000 });
  const key = await peek(page, () => Module.keyvoraRect("FreePlayPanel/Keyboard/C4"));
  return tapsOn(page, { x: key.x + key.w / 2, y: key.y + key.h * 0.85 }, taps,
    () => Module.keyvoraAudio.starts.map((s) => s.contextTime));
}

const stats = (ms) => {
  const sorted = [...ms].sort((a, b) => a - b);
  return { n: ms.length, median: sorted[Math.floor((sorted.length - 1) / 2)], worst: sorted.at(-1),
    mean: ms.reduce((a, b) => a + b, 0) / Math.max(1, ms.length) };
};
const show = (s) => `${String(s.n).padStart(4)} taps  median ${s.median.toFixed(1).padStart(6)} ms  ` +
  `mean ${s.mean.toFixed(1).padStart(6)} ms  worst ${s.worst.toFixed(1).padStart(6)} ms`;

const taps = Math.max(5, Number(process.argv[2] || 30));
const site = await serveSite(siteDir);
const browser = await launchBrowser();
try {
  const bare = stats(await bareFloor(browser, taps));
  const app = stats(await appTaps(browser, site.url, taps));
  console.log(`Keyvora tap-to-sound on the audio clock, headless Chromium, touches 90 ms long`);
  console.log(`  bare Web Audio page (floor)  ${show(bare)}`);
  console.log(`  Keyvora free play, C4        ${show(app)}`);
  const over = app.median - bare.median;
  console.log(`  the app over the floor: median ${over.toFixed(1)} ms   goal: <= ${GOAL_MS} ms  ` +
    `${over <= GOAL_MS ? "ok" : "MISSED"}`);
} finally {
  await browser.close();
  await site.close();
}
