// A player's whole first session in a phone's browser, one touch per step: the welcome, each mode
// through its tutorial, a level test to its end, free play, the settings, the statistics with
// their insight, and the profile's reset question. Every step must act on its one touch (or key),
// read from the app's state and milestones, or the test fails at that step.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { dump, firstNote, Hand, launchBrowser, line, milestones, outcomes, pageThroughTutorial, phonePage, siteDir, until,
  waitMilestone } from "../lib/browser.mjs";
import { serveSite } from "../lib/siteServer.mjs";

const { changes, closes, entered, opens, played, shows } = outcomes;

// "note:Audio/Notes/Viola/D#4" -> "D#".
const pitchOf = (milestone) => /\/([A-G]#?)\d$/.exec(milestone.name)[1];

// The first `count` instrument notes after page time `since`.
const notesAfter = (page, since, count) =>
  until(`${count} instrument notes`, 30000, async () => {
    const notes = (await milestones(page)).filter((m) => m.t > since && m.name.startsWith("note:Audio/Notes/"));
    return notes.length >= count && notes.slice(0, count);
  });

// Speed training's verdict on a tap: right when the note sounding at the tap has the target's pitch.
const verdictOn = (target) => ({
  what: "the verdict on the note sounding plays",
  seen: async (page, since) => {
    const sounding = (await milestones(page)).filter((m) => m.t < since && m.name.startsWith("note:Audio/Notes/")).at(-1);
    return played(pitchOf(sounding) === pitchOf(target) ? "correctSound" : "incorrectSound").seen(page, since);
  },
});

// The instrument whose button of a picker at `picker` is chosen, from its colour; and one that is not.
async function pickedInstruments(page, picker) {
  const lines = (await dump(page)).split("\n")
    .filter((l) => new RegExp(`^${picker}/\\w+: `).test(l));
  const name = (l) => l.slice(picker.length + 1, l.indexOf(":"));
  const chosen = lines.find((l) => l.includes("color=#ffffffff"));
  const other = lines.find((l) => !l.includes("color=#ffffffff"));
  return { chosen: chosen && name(chosen), other: other && name(other) };
}

describe("a first session in a phone's browser, one touch per step", () => {
  let site;
  let browser;
  let page;
  let hand;
  before(async () => {
    site = await serveSite(siteDir);
    browser = await launchBrowser();
    page = await phonePage(browser);
    hand = new Hand(page, { log: (text) => console.log(text) });
    await page.goto(site.url);
  });
  after(async () => {
    await browser?.close();
    await site?.close();
  });

  test("the welcome takes a name typed on a keyboard and closes", async () => {
    await waitMilestone(page, "input-open");
    await hand.look();
    // The name comes from a computer's keyboard here; data.test.mjs types it as a phone's keyboard does.
    await hand.tap("ProfilePanel/NameField", shows("ProfilePanel/NameField", " focused"));
    await hand.type("Ada", shows("ProfilePanel/NameField", 'text="Ada"'));
    await hand.key("Enter", shows("MenuPanel/ProfileBox/Name", 'text="Ada"'));
    await hand.tap("ProfilePanel/CloseButton", closes("ProfilePanel"));
  });

  test("accuracy training: its tutorial, a wrong and a right answer, the replay, back to the menu", async () => {
    const { seen: opened } = await hand.tap("MenuPanel/AccuracyTrainingButton", entered("AccuracyTraining"), { within: 30000 });
    await pageThroughTutorial(page, hand);
    const key = (pitch) => `AccuracyTrainingPanel/Keyboard/${pitch}`;
    const first = await firstNote(page, opened.t);
    const missed = await hand.tap(key(pitchOf(first) === "C" ? "D" : "C"), played("incorrectSound"), { after: first.t });
    const second = await firstNote(page, missed.since);
    const answered = await hand.tap(key(pitchOf(second)), played("correctSound"), { after: second.t });
    const third = await firstNote(page, answered.since);
    await hand.tap("AccuracyTrainingPanel/ReplayButton", played("Audio/Notes/"), { after: third.t });
    await hand.tap("HeaderPanel/BackButton", entered("Menu"));
  });

  test("speed training: its tutorial, a tap once the stream has begun, Escape to the menu", async () => {
    await hand.tap("MenuPanel/SpeedTrainingButton", entered("SpeedTraining"), { within: 30000 });
    const { lastTap } = await pageThroughTutorial(page, hand);
    const [target, stream] = await notesAfter(page, lastTap, 2);
    await hand.tap("SpeedTrainingPanel/CurrentNote", verdictOn(target), { after: stream.t });
    await hand.key("Escape", entered("Menu"));
  });

  test("a level test through its tutorial to its end screen, then the menu", async () => {
    const { seen: opened } = await hand.tap("MenuPanel/TestButton", entered("Testing"), { within: 30000 });
    await pageThroughTutorial(page, hand);
    let asked = opened.t;
    for (;;) {
      const note = await firstNote(page, asked);
      // "Note 2/4": the note now asked, of four.
      const [, now, total] = /(\d+)\/(\d+)"/.exec(await line(page, "HeaderPanel/ProgressText"));
      const last = Number(now) === Number(total);
      const { since } = await hand.tap(`TestingPanel/Keyboard/${pitchOf(note)}`,
        last ? entered("EndOfTest") : shows("HeaderPanel/ProgressText", `${Number(now) + 1}/${total}"`),
        { after: note.t });
      if (last) break;
      asked = since;
    }
    console.log(`the test's verdict: ${/text="([^"]*)"/.exec(await line(page, "EndOfTestPanel/Heading"))[1]}`);
    await hand.tap("EndOfTestPanel/MenuButton", entered("Menu"));
  });

  test("the level pop-up opens and Escape closes it", async () => {
    await hand.tap("MenuPanel/TestSelectButton", opens("TestSelectPopup"));
    await hand.key("Escape", closes("TestSelectPopup"));
  });

  test("free play: a key on its instrument, another instrument, a key on that one, Escape", async () => {
    await hand.tap("MenuPanel/FreePlayButton", entered("FreeKeyboard"), { within: 30000 });
    const { chosen, other } = await pickedInstruments(page, "FreePlayPanel/Instruments");
    await hand.tap("FreePlayPanel/Keyboard/C4", played(`Audio/Notes/${chosen}/C4`));
    await hand.tap(`FreePlayPanel/Instruments/${other}`, shows(`FreePlayPanel/Instruments/${other}`, "color=#ffffffff"));
    await hand.tap("FreePlayPanel/Keyboard/E4", played(`Audio/Notes/${other}/E4`), { within: 30000 });
    await hand.key("Escape", entered("Menu"));
  });

  test("the settings: a slider dragged, a toggle, a note and an instrument switched, Escape", async () => {
    await hand.tap("MenuPanel/SettingsButton", entered("AccuracySettings"));
    await hand.drag("AccuracySettingsPanel/NotesSlider", 0.02, 0.5, shows("AccuracySettingsPanel/NotesValue", 'text="3"'));
    for (const path of ["AccuracySettingsPanel/RepeatToggle", "AccuracySettingsPanel/Keyboard/C/InPlay",
      "AccuracySettingsPanel/Instruments/Harp"]) {
      const pressed = path.replace(/\/InPlay$/, "");
      await hand.tap(pressed, changes(path, await line(page, path)));
    }
    await hand.key("Escape", entered("Menu"));
  });

  test("the statistics, their insight with each span and page, their reset question, Escape on each", async () => {
    await hand.tap("MenuPanel/StatsButton", entered("Stats"));
    await hand.tap("StatsPanel/InsightButton", opens("InsightPanel"));
    for (const tab of ["Span/Week", "Span/Month", "Span/All", "Span/Session", "Tabs/Trend", "Tabs/Notes"]) {
      const path = `InsightPanel/${tab}`;
      await hand.tap(path, changes(path, await line(page, path)));
    }
    await hand.key("Escape", closes("InsightPanel"));
    await hand.tap("StatsPanel/ResetButton", opens("StatsResetPanel"));
    await hand.key("Escape", closes("StatsResetPanel"));
    await hand.key("Escape", entered("Menu"));
  });

  test("the profile's reset question, left by Escape and answered Keep, then Escape; a tip", async () => {
    await hand.tap("MenuPanel/ProfileButton", opens("ProfilePanel"));
    await hand.tap("ProfilePanel/ResetButton", opens("ProfilePanel/ResetConfirm"));
    await hand.key("Escape", closes("ProfilePanel/ResetConfirm"));
    await hand.tap("ProfilePanel/ResetButton", opens("ProfilePanel/ResetConfirm"));
    await hand.tap("ProfilePanel/ResetConfirm/KeepButton", closes("ProfilePanel/ResetConfirm"));
    await hand.key("Escape", closes("ProfilePanel"));
    assert.match(await line(page, "MenuPanel/ProfileBox/Name"), /text="Ada"/, "the profile kept its name");
    await hand.tap("MenuPanel/TipButton", changes("MenuPanel/TipButton/TipText", await line(page, "MenuPanel/TipButton/TipText")));
  });
});
