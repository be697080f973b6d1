// Browser tests of the player's data and input on a phone: answers kept by a reload right after
// them, one tab owning the data with nothing lost between two, the name typed through the phone's
// keyboard, and a free-play key that sounds while the finger is still down.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { closeWelcome, firstNote, Hand, launchBrowser, line, outcomes, pageNow, paths, peek, phonePage,
  screenshotsDir, siteDir, sleep, startAccuracyTraining, until, visibleRect, waitFor, waitMilestone } from "../lib/browser.mjs";
import { serveSite } from "../lib/siteServer.mjs";

const notesDir = process.env.KEYVORA_SHOTS_DIR || screenshotsDir;

// "note:Audio/Notes/Viola/D#4" -> "D#".
const pitchOf = (milestone) => /\/([A-G]#?)\d$/.exec(milestone.name)[1];

// Answers `count` questions of accuracy training rightly, each once its note has played; resolves
// with the page time of the last touch.
async function answer(page, hand, since, count) {
  let last = since;
  for (let i = 0; i < count; i++) {
    const note = await firstNote(page, last);
    const key = paths.key(pitchOf(note));
    ({ since: last } = await hand.tap(key, outcomes.appears(`${key}/Mark`), { after: note.t }));
  }
  return last;
}

// What the data folder holds now: the questions the preference file counts and the lines of the
// answer history.
const stored = (page) => peek(page, () => {
  const read = (path) => { try { return Module.FS.readFile(path, { encoding: "utf8" }); } catch { return ""; } };
  const prefs = JSON.parse(read("/data/preferences.json") || "{}");
  return {
    questions: prefs.values?.accuracyTraining_totalNotes?.int ?? 0,
    answers: read("/data/answers.jsonl").split("\n").filter((l) => l.trim()).length,
  };
});

// The card a tab shows while another tab has the data: its text and the rect of its button.
const tabCard = (page) => peek(page, () => {
  const card = document.getElementById("keyvora-tab-card");
  if (!card || card.hidden) return null;
  const r = card.querySelector("button").getBoundingClientRect();
  return { text: card.textContent, button: { x: r.x, y: r.y, w: r.width, h: r.height } };
});

// A finger's tap on a point of the page, as a touchscreen sends it.
async function touch(page, { x, y, w, h }) {
  const cdp = await page.createCDPSession();
  const point = { x: x + w / 2, y: y + h / 2 };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
  await sleep(100);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

describe("the player's data and input in a phone's browser", () => {
  let site;
  let browser;
  before(async () => {
    mkdirSync(notesDir, { recursive: true });
    site = await serveSite(siteDir);
  });
  after(() => site?.close());
  const freshBrowser = async () => {
    await browser?.close();
    browser = await launchBrowser();
    return browser;
  };
  after(() => browser?.close());

  test("a reload 0.3 s after the third answer keeps all three", async () => {
    const page = await phonePage(await freshBrowser());
    await page.goto(site.url);
    const hand = new Hand(page);
    const { note } = await startAccuracyTraining(page, hand);
    await answer(page, hand, note.t - 1, 3);
    assert.deepEqual(await stored(page), { questions: 3, answers: 3 }, "the app counts three answers");
    await sleep(300);
    await page.reload();
    await waitMilestone(page, "input-open");
    assert.deepEqual(await stored(page), { questions: 3, answers: 3 }, "all three are there after the reload");
  });

  test("a second tab takes the data over and gives it back, and both tabs' answers are kept", async () => {
    const first = await phonePage(await freshBrowser());
    await first.setViewport({ width: 412, height: 915, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await first.goto(site.url);
    const firstHand = new Hand(first);
    const { note } = await startAccuracyTraining(first, firstHand);
    await answer(first, firstHand, note.t - 1, 1);

    const second = await phonePage(browser);
    await second.setViewport({ width: 360, height: 640, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await second.goto(site.url);
    const offered = await until("the other-tab card", 30000, () => tabCard(second));
    assert.match(offered.text, /open in another tab/);
    assert.ok(offered.button.h >= 44 && offered.button.w >= 44, `the button takes a finger (${JSON.stringify(offered.button)})`);
    await second.screenshot({ path: join(notesDir, "webdata-other-tab-360x640.png") });

    await touch(second, offered.button);
    await waitMilestone(second, "input-open");
    const stoodDown = await until("the first tab to stand down", 10000, () => tabCard(first));
    await first.bringToFront();
    await first.screenshot({ path: join(notesDir, "webdata-stood-down-412x915.png") });
    await second.bringToFront();
    assert.equal((await stored(second)).answers, 1, "the second tab starts with the first tab's answer");
    const secondHand = new Hand(second);
    const { note: secondNote } = await startAccuracyTraining(second, secondHand);
    await answer(second, secondHand, secondNote.t - 1, 1);

    await first.bringToFront();
    await touch(first, stoodDown.button);
    await until("the second tab to stand down", 10000, () => tabCard(second));
    await waitMilestone(first, "input-open", { after: 0 });
    await waitFor(first, "the app to be back", 30000, () => Module.keyvoraDump?.().length > 0);
    assert.deepEqual(await stored(first), { questions: 2, answers: 2 }, "the first tab has both tabs' answers");
  });

  test("a tap on the name field focuses a text input of the page, and what the phone types arrives", async () => {
    const page = await phonePage(await freshBrowser());
    await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await page.goto(site.url);
    await waitMilestone(page, "input-open");
    const hand = new Hand(page);
    await hand.tap("ProfilePanel/NameField", outcomes.shows("ProfilePanel/NameField", " focused"));
    assert.ok(await peek(page, () => document.activeElement instanceof HTMLInputElement), "a text input has the focus");
    // A phone's keyboard sends text as input events, with no key events.
    const cdp = await page.createCDPSession();
    for (const c of "Ada") await cdp.send("Input.insertText", { text: c });
    await until("the name in the field", 3000, async () => (await line(page, "ProfilePanel/NameField")).includes('text="Ada"'));
    await hand.look();
    await page.screenshot({ path: join(notesDir, "webdata-name-typed-360x640.png") });
    await hand.tap("ProfilePanel/Heading", outcomes.shows("MenuPanel/ProfileBox/Name", 'text="Ada"'));
    assert.ok(await peek(page, () => !(document.activeElement instanceof HTMLInputElement)), "the text input let go");
  });

  test("a held touch on a free-play key sounds before it is lifted", async () => {
    const page = await phonePage(await freshBrowser());
    await page.goto(site.url);
    const hand = new Hand(page);
    await closeWelcome(page, hand);
    await hand.tap("MenuPanel/FreePlayButton", outcomes.entered("FreeKeyboard"), { within: 30000 });
    const key = await until("the C4 key", 10000, () => visibleRect(page, "FreePlayPanel/Keyboard/C4"));
    await sleep(700);
    const cdp = await page.createCDPSession();
    const down = await pageNow(page);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: key.x + key.w / 2, y: key.y + key.h / 2 }] });
    await sleep(300);
    const lifted = await pageNow(page);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    const note = await until("the note", 3000, () => peek(page, (a) =>
      window.keyvoraMilestones.find((m) => m.t > a && /^note:Audio\/Notes\/\w+\/C4$/.test(m.name)), down));
    console.log(`touch down to note: ${(note.t - down).toFixed(1)} ms (held 300 ms)`);
    assert.ok(note.t < lifted, `the note played ${(note.t - down).toFixed(1)} ms after the touch, before the lift at ${(lifted - down).toFixed(1)} ms`);
  });
});
