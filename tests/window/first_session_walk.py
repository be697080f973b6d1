#!/usr/bin/env python3
"""A whole first session on the real window, clicked as a hand clicks.

Starts KEYVORA on a fresh data folder with --ui-trace and drives its window with xdotool on the X
display of $DISPLAY (CTest runs this under xvfb-run): presses held 80-150 ms, keys likewise, a
slider dragged by a held press, 0.5-2 s between steps. Each step gives one click, one key, one drag
or one typed word, then waits at most 3 s for the effect it must have in the trace (a screen
shown or hidden, a clip played, a control's change). A step whose effect does not come fails and
the walk stops there: no step ever clicks twice. Answers are read from the note just played.

    first_session_walk.py KEYVORA [--seed N] [--keep DIR]

Prints each step with ok or FAILED; exits 1 when a step failed, 2 when the walk could not start.
"""

import argparse
import json
import math
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field

EFFECT_SECONDS = 3.0    # how long a step waits for its effect
SHOWN_SECONDS = 5.0     # how long a step waits for the control it clicks to be reachable
APP_SECONDS = 6.0       # how long a waiting step waits for the app (the next note)
NOTE = re.compile(r"Audio/(?:Notes|Check)/(?P<instrument>[^/]+)/(?P<pitch>[A-G]#?)(?P<octave>\d)$")


class WalkFailed(Exception):
    pass


@dataclass
class Line:
    kind: str
    words: list
    text: str


@dataclass
class Control:
    kind: str
    rect: tuple
    extra: dict = field(default_factory=dict)


def parse_rect(word):
    return tuple(float(v) for v in word.removeprefix("rect=").split(","))


class Trace:
    """The app's --ui-trace file, read as it grows, with the panels and controls it has shown."""

    def __init__(self, path):
        self.path = path
        self.lines = []
        self.offset = 0
        self.partial = ""
        self.view = None
        self.panels = {}
        self.controls = {}

    def pump(self):
        try:
            with open(self.path, encoding="utf-8") as f:
                f.seek(self.offset)
                chunk = f.read()
                self.offset = f.tell()
        except FileNotFoundError:
            return
        *complete, self.partial = (self.partial + chunk).split("\n")
        for text in complete:
            _, kind, *words = text.split(" ")
            line = Line(kind, words, text)
            self.lines.append(line)
            self.apply(line)

    def apply(self, line):
        w = line.words
        if line.kind == "view":
            self.view = tuple(float(v) for v in w[:3])
        elif line.kind == "panel":
            if w[1] == "shown":
                self.panels[w[0]] = parse_rect(w[2])
            else:
                self.panels.pop(w[0], None)
        elif line.kind == "control":
            if w[1] == "gone":
                self.controls.pop(w[0], None)
            else:
                extra = dict(word.split("=", 1) for word in w[3:])
                self.controls[w[0]] = Control(w[1], parse_rect(w[2]), extra)

    def mark(self):
        self.pump()
        return len(self.lines)

    def wait(self, test, since, seconds):
        """The first line from `since` on that passes `test`, waiting up to `seconds`; None if none."""
        deadline = time.monotonic() + seconds
        while True:
            self.pump()
            for line in self.lines[since:]:
                if test(line):
                    return line
            if time.monotonic() > deadline:
                return None
            time.sleep(0.02)

    def wait_control(self, path, seconds=SHOWN_SECONDS):
        deadline = time.monotonic() + seconds
        while path not in self.controls:
            if time.monotonic() > deadline:
                raise WalkFailed(f"{path} never became reachable")
            time.sleep(0.02)
            self.pump()
        return self.controls[path]

    def last_note(self, since=0):
        for line in reversed(self.lines[since:]):
            if line.kind == "sound" and NOTE.match(line.words[0]):
                return NOTE.match(line.words[0])
        raise WalkFailed("no note was played to answer")

    def tail(self, count=25):
        return "\n".join("    " + line.text for line in self.lines[-count:])


class Hand:
    """xdotool, timed as a person: held presses and keys, a short pause between move and press."""

    def __init__(self, rng, window, trace):
        self.rng = rng
        self.window = window
        self.trace = trace
        self.pressed_at = None  # the window point of the last press, for a failing step's message

    def hold(self):
        return f"{self.rng.uniform(0.08, 0.15):.3f}"

    def settle(self):
        return f"{self.rng.uniform(0.03, 0.12):.3f}"

    def pause(self):
        """0.5 to 2 s, spread evenly on a log scale: mostly short, now and then long, as people pause."""
        time.sleep(math.exp(self.rng.uniform(math.log(0.5), math.log(2.0))))

    def to_window(self, x, y):
        scale, ox, oy = self.trace.view
        return str(round(x * scale + ox)), str(round(y * scale + oy))

    def aim(self, rect):
        """A point within 2 canvas points of the rect's centre, which the trace says a press reaches."""
        x, y, w, h = rect
        return x + w / 2 + self.rng.uniform(-2, 2), y + h / 2 + self.rng.uniform(-2, 2)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], check=True, timeout=10)

    def move(self, x, y):
        self.pressed_at = self.to_window(x, y)
        return ["mousemove", "--window", self.window, *self.pressed_at, "sleep", self.settle()]

    def click(self, x, y):
        self.xdotool(*self.move(x, y), "mousedown", "1", "sleep", self.hold(), "mouseup", "1")

    def drag(self, x0, x1, y):
        steps = []
        for i in range(1, 9):
            steps += ["mousemove", "--window", self.window, *self.to_window(x0 + (x1 - x0) * i / 8, y),
                      "sleep", "0.03"]
        self.xdotool(*self.move(x0, y), "mousedown", "1", "sleep", self.hold(), *steps,
                     "sleep", self.hold(), "mouseup", "1")

    def key(self, name):
        self.xdotool("keydown", name, "sleep", self.hold(), "keyup", name)

    def type(self, text):
        for char in text:
            self.key(char)
            time.sleep(self.rng.uniform(0.05, 0.2))


# What a step waits for: a test of one trace line and how to name it when it does not come.
@dataclass
class Effect:
    name: str
    test: object


def shown(panel):
    return Effect(f"panel {panel} shown", lambda l: l.kind == "panel" and l.words[:2] == [panel, "shown"])


def hidden(panel):
    return Effect(f"panel {panel} hidden", lambda l: l.kind == "panel" and l.words[:2] == [panel, "hidden"])


def clicked(path):
    return Effect(f"click {path}", lambda l: l.kind == "click" and l.words[0] == path)


def sound(pattern):
    rx = re.compile(pattern)
    return Effect(f"sound {pattern}", lambda l: l.kind == "sound" and rx.fullmatch(l.words[0]) is not None)


def focused(path):
    return Effect(f"focus {path}", lambda l: l.kind == "focus" and l.words[0] == path)


def edited(path, text):
    return Effect(f'edit {path} "{text}"', lambda l: l.kind == "edit" and l.text.endswith(f'{path} "{text}"'))


def toggled(path):
    return Effect(f"toggle {path}", lambda l: l.kind == "toggle" and l.words[0] == path)


def slid(path, value):
    return Effect(f"slider {path} {value:.2f}",
                  lambda l: l.kind == "slider" and l.words[0] == path and float(l.words[1]) == value)


ANY_NOTE = r"Audio/Notes/.+"
CHECK_NOTE = r"Audio/(Notes|Check/(?!Maskers/)[^/]+)/.+"
VERDICT = r"correctSound|incorrectSound"


class Walk:
    def __init__(self, trace, hand, app, data):
        self.trace = trace
        self.hand = hand
        self.app = app
        self.data = data
        self.done = []
        self.chosen = {}  # what steps read for the steps after them (the free-play instrument)

    def step(self, name, act, *effects, seconds=EFFECT_SECONDS, pause=True, from_start=False):
        """Pauses as a person would, acts, and waits for every effect in the lines that came after the
        action began (from the trace's start with `from_start`)."""
        started = time.monotonic()
        try:
            self.hand.pressed_at = None
            if pause:
                self.hand.pause()
            mark = 0 if from_start else self.trace.mark()
            act()
            deadline = time.monotonic() + seconds
            for effect in effects:
                if self.trace.wait(effect.test, mark, deadline - time.monotonic()) is None:
                    raise WalkFailed(f"no '{effect.name}' within {seconds:g} s")
        except subprocess.SubprocessError as failure:
            print(f"  FAILED {name}: {failure}", flush=True)
            raise WalkFailed(str(failure)) from failure
        except WalkFailed as failure:
            where = f" (pressed at window point {','.join(self.hand.pressed_at)})" if self.hand.pressed_at else ""
            print(f"  FAILED {name}: {failure}{where}", flush=True)
            raise
        self.done.append(name)
        print(f"  ok     {name} ({time.monotonic() - started:.1f} s)", flush=True)

    # Actions, each one click, key, drag or typed word.
    def press(self, path):
        return lambda: self.hand.click(*self.hand.aim(self.trace.wait_control(path).rect))

    def key(self, name):
        return lambda: self.hand.key(name)

    def nothing(self):
        return lambda: None

    def answer(self, keyboard, right=True):
        """Clicks the key of the note last played, or another open key when `right` is False."""
        def act():
            pitch = self.trace.last_note().group("pitch")
            if not right:
                keys = sorted(p for p in self.trace.controls if p.startswith(keyboard + "/") and p != f"{keyboard}/{pitch}")
                pitch = keys[0].rsplit("/", 1)[1]
            self.press(f"{keyboard}/{pitch}")()
        return act

    def tap_free_area(self, panel):
        """Clicks a point of the panel that no control and no other panel covers."""
        def act():
            x, y, w, h = self.trace.panels[panel]
            covers = [c.rect for c in self.trace.controls.values()]
            covers += [r for p, r in self.trace.panels.items() if p != panel]
            free = [(x + w * i / 10, y + h * j / 20) for i in range(1, 10) for j in range(1, 20)
                    if not any(rx <= x + w * i / 10 < rx + rw and ry <= y + h * j / 20 < ry + rh
                               for rx, ry, rw, rh in covers)]
            if not free:
                raise WalkFailed(f"no free area on {panel}")
            self.hand.click(*min(free, key=lambda p: abs(p[0] - x - w / 2) + abs(p[1] - y - h / 2)))
        return act

    def drag_slider(self, path, value):
        def act():
            c = self.trace.wait_control(path)
            low, high = (float(v) for v in c.extra["range"].split(","))
            x, y, w, h = c.rect
            at = x + w * (float(c.extra["value"]) - low) / (high - low)
            to = x + w * (value - low) / (high - low)
            # Inside the slider's ends, where the handle of a full slider still lies on it.
            self.hand.drag(min(max(at, x + 2), x + w - 2), min(max(to, x + 2), x + w - 2), y + h / 2)
        return act

    def other_instrument(self, list_path, heard_since):
        """Clicks an instrument of the list other than the one last heard, and remembers it."""
        def act():
            heard = self.trace.last_note(heard_since).group("instrument")
            names = sorted(p.rsplit("/", 1)[1] for p in self.trace.controls if p.startswith(list_path + "/"))
            self.chosen["instrument"] = next(n for n in names if n != heard)
            self.press(f"{list_path}/{self.chosen['instrument']}")()
        return act

    def quit_saved(self):
        """Ends the app as the system does; the quit notice saves the typed name and the level reached."""
        self.app.send_signal(signal.SIGTERM)
        status = self.app.wait(timeout=20)
        if status != 0:
            raise WalkFailed(f"the app exited with status {status}")
        with open(os.path.join(self.data, "preferences.json"), encoding="utf-8") as f:
            values = json.load(f)["values"]
        saved = (values["playerName"]["string"], values["playerLevel"]["int"])
        if saved != ("Ada", 2):
            raise WalkFailed(f"saved name and level {saved}, not ('Ada', 2)")

    def run(self):
        """Takes the steps in order; when one fails, lists those not taken and raises its failure."""
        steps = self.plan()
        for i, (args, options) in enumerate(steps):
            try:
                self.step(*args, **options)
            except WalkFailed:
                for rest, _ in steps[i + 1:]:
                    print(f"  -      {rest[0]} (not run)")
                raise

    def plan(self):
        """The whole session, each step as the arguments of `step`."""
        steps = []

        def s(*args, **options):
            steps.append((args, options))
        s("launch: the welcome", self.nothing(), shown("ProfilePanel"), seconds=30, pause=False,
          from_start=True)
        s("welcome: the name field", self.press("ProfilePanel/NameField"), focused("ProfilePanel/NameField"))
        s("welcome: type a name and Enter", lambda: (self.hand.type("Ada"), self.hand.key("Return")),
          edited("ProfilePanel/NameField", "Ada"))
        s("welcome: start", self.press("ProfilePanel/StartButton"), hidden("ProfilePanel"))

        s("menu: accuracy training", self.press("MenuPanel/AccuracyTrainingButton"), shown("TutorialPanel"))
        for i in range(1, 4):
            s(f"accuracy tutorial: next {i}", self.press("TutorialPanel/NextButton"),
              clicked("TutorialPanel/NextButton"), sound("neutralSound"))
        s("accuracy tutorial: last next starts the mode", self.press("TutorialPanel/NextButton"),
          hidden("TutorialPanel"), sound(ANY_NOTE))
        s("accuracy: the right key", self.answer("AccuracyTrainingPanel/Keyboard"), sound("correctSound"))
        s("accuracy: the next question", self.nothing(), sound(ANY_NOTE), seconds=APP_SECONDS, pause=False)
        s("accuracy: replay", self.press("AccuracyTrainingPanel/ReplayButton"), sound(ANY_NOTE))
        s("accuracy: a wrong key", self.answer("AccuracyTrainingPanel/Keyboard", right=False),
          sound("incorrectSound"))
        s("accuracy: Escape", self.key("Escape"), hidden("AccuracyTrainingPanel"), shown("MenuPanel"))

        s("menu: daily training", self.press("MenuPanel/DailyTrainingButton"), shown("TutorialPanel"))
        for i in range(1, 4):
            s(f"daily tutorial: next {i}", self.press("TutorialPanel/NextButton"),
              clicked("TutorialPanel/NextButton"), sound("neutralSound"))
        s("daily tutorial: last next starts the mode", self.press("TutorialPanel/NextButton"),
          hidden("TutorialPanel"), sound(ANY_NOTE))
        s("daily: the right key", self.answer("DailyTrainingPanel/Keyboard"), sound("correctSound"))
        s("daily: the next trial", self.nothing(), sound(ANY_NOTE), seconds=APP_SECONDS, pause=False)
        s("daily: replay", self.press("DailyTrainingPanel/ReplayButton"), sound(ANY_NOTE))
        s("daily: Escape", self.key("Escape"), hidden("DailyTrainingPanel"), shown("MenuPanel"))

        s("menu: speed training", self.press("MenuPanel/SpeedTrainingButton"), shown("TutorialPanel"))
        s("speed tutorial: Escape starts the mode", self.key("Escape"), hidden("TutorialPanel"),
          sound(r"Audio/Notes/Voice/C4"))
        s("speed: the first stream note", self.nothing(), sound(ANY_NOTE), seconds=APP_SECONDS, pause=False)
        s("speed: a tap", self.tap_free_area("SpeedTrainingPanel"), sound(VERDICT))
        s("speed: the next stream note", self.nothing(), sound(ANY_NOTE), seconds=APP_SECONDS, pause=False)
        s("speed: Space taps", self.key("space"), sound(VERDICT))
        s("speed: Escape", self.key("Escape"), hidden("SpeedTrainingPanel"), shown("MenuPanel"))

        s("menu: free play", self.press("MenuPanel/FreePlayButton"), shown("FreePlayPanel"))
        mark = self.trace.mark()
        s("free play: key A plays C4", self.key("a"), sound(r"Audio/Notes/.+/C4"))
        s("free play: key W plays C#4", self.key("w"), sound(r"Audio/Notes/.+/C#4"))
        s("free play: the key E4", self.press("FreePlayPanel/Keyboard/E4"), sound(r"Audio/Notes/.+/E4"))
        s("free play: another instrument", self.other_instrument("FreePlayPanel/Instruments", mark),
          Effect("a click on the instrument", lambda l: l.kind == "click" and l.words[0].startswith(
              "FreePlayPanel/Instruments/" + self.chosen["instrument"])))
        s("free play: key S plays D4 on it", self.key("s"),
          Effect("its D4", lambda l: l.kind == "sound" and l.words[0] == f"Audio/Notes/{self.chosen['instrument']}/D4"))
        s("free play: Escape", self.key("Escape"), hidden("FreePlayPanel"), shown("MenuPanel"))

        s("menu: level test", self.press("MenuPanel/TestButton"), shown("TutorialPanel"))
        for i in range(1, 4):
            s(f"test tutorial: next {i}", self.press("TutorialPanel/NextButton"),
              clicked("TutorialPanel/NextButton"), sound("neutralSound"))
        s("test tutorial: last next starts the test", self.press("TutorialPanel/NextButton"),
          hidden("TutorialPanel"), sound(ANY_NOTE))
        # Level 1 asks its two notes twice each.
        for i in range(1, 4):
            s(f"test: answer {i} of 4", self.answer("TestingPanel/Keyboard"), sound("neutralSound"))
            s(f"test: note {i + 1}", self.nothing(), sound(ANY_NOTE), seconds=APP_SECONDS, pause=False)
        s("test: answer 4 of 4 ends the test", self.answer("TestingPanel/Keyboard"), sound("neutralSound"),
          shown("EndOfTestPanel"), seconds=APP_SECONDS)
        s("end of test: menu", self.press("EndOfTestPanel/MenuButton"), shown("MenuPanel"))
        s("menu: the level popup", self.press("MenuPanel/TestSelectButton"), shown("TestSelectPopup"))
        s("level popup: Escape", self.key("Escape"), hidden("TestSelectPopup"))

        s("menu: settings", self.press("MenuPanel/SettingsButton"), shown("AccuracySettingsPanel"))
        s("settings: the repeat toggle", self.press("AccuracySettingsPanel/RepeatToggle"),
          toggled("AccuracySettingsPanel/RepeatToggle"))
        s("settings: the note C#", self.press("AccuracySettingsPanel/Keyboard/C#"),
          clicked("AccuracySettingsPanel/Keyboard/C#"))
        s("settings: an instrument", self.press("AccuracySettingsPanel/Instruments/Piano"),
          clicked("AccuracySettingsPanel/Instruments/Piano"))
        s("settings: drag notes per question to 3", self.drag_slider("AccuracySettingsPanel/NotesSlider", 3),
          slid("AccuracySettingsPanel/NotesSlider", 3))
        s("settings: Escape", self.key("Escape"), hidden("AccuracySettingsPanel"), shown("MenuPanel"))

        s("menu: statistics", self.press("MenuPanel/StatsButton"), shown("StatsPanel"))
        s("statistics: your ear", self.press("StatsPanel/InsightButton"), shown("InsightPanel"))
        for span in ("Week", "Month", "All", "Session"):
            s(f"insight: span {span}", self.press(f"InsightPanel/Span/{span}"), clicked(f"InsightPanel/Span/{span}"))
        for tab in ("Trend", "Notes"):
            s(f"insight: tab {tab}", self.press(f"InsightPanel/Tabs/{tab}"), clicked(f"InsightPanel/Tabs/{tab}"))
        s("insight: Escape", self.key("Escape"), hidden("InsightPanel"))
        s("statistics: the pitch check", self.press("StatsPanel/PitchCheckButton"), shown("TutorialPanel"))
        for i in range(1, 4):
            s(f"check introduction: next {i}", self.press("TutorialPanel/NextButton"),
              clicked("TutorialPanel/NextButton"), sound("neutralSound"))
        s("check introduction: last next starts the check", self.press("TutorialPanel/NextButton"),
          hidden("TutorialPanel"), sound(CHECK_NOTE), seconds=APP_SECONDS)
        s("check: an answer brings a masker", self.answer("PitchCheckPanel/Keyboard"), sound(r"Audio/Check/Maskers/.+"))
        s("check: the next trial", self.nothing(), sound(CHECK_NOTE), seconds=APP_SECONDS, pause=False)
        s("check: Escape leaves it for the menu", self.key("Escape"), hidden("PitchCheckPanel"), shown("MenuPanel"))
        s("menu: statistics again", self.press("MenuPanel/StatsButton"), shown("StatsPanel"))
        s("statistics: the reset question", self.press("StatsPanel/ResetButton"), shown("StatsResetPanel"))
        s("reset question: Escape keeps the figures", self.key("Escape"), hidden("StatsResetPanel"))
        s("statistics: Escape", self.key("Escape"), hidden("StatsPanel"), shown("MenuPanel"))

        s("menu: profile", self.press("MenuPanel/ProfileButton"), shown("ProfilePanel"))
        s("profile: the reset question", self.press("ProfilePanel/ResetButton"), shown("ProfilePanel/ResetConfirm"))
        s("reset question: Escape keeps the profile", self.key("Escape"), hidden("ProfilePanel/ResetConfirm"))
        s("profile: Escape", self.key("Escape"), hidden("ProfilePanel"))
        s("quit: the session is saved", self.quit_saved, pause=False)
        return steps


def window_of(pid):
    out = subprocess.run(["xdotool", "search", "--sync", "--pid", str(pid)], capture_output=True, text=True,
                         timeout=20).stdout.split()
    if not out:
        raise WalkFailed("xdotool found no window of the app")
    return out[-1]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("keyvora")
    parser.add_argument("--seed", type=int, default=None, help="seed of the hand's timing")
    parser.add_argument("--keep", help="folder for the data, the trace and the app's output, kept afterwards")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 30)
    print(f"first session walk, timing seed {seed}", flush=True)

    with tempfile.TemporaryDirectory(prefix="keyvora-walk-") as temporary:
        scratch = args.keep or temporary
        os.makedirs(scratch, exist_ok=True)
        data = os.path.join(scratch, "data")
        trace = Trace(os.path.join(scratch, "ui-trace.txt"))
        log = open(os.path.join(scratch, "app.log"), "w+", encoding="utf-8")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        app = subprocess.Popen([args.keyvora, "--data", data, "--seed", "1", "--ui-trace", trace.path],
                               env=env, stdout=log, stderr=subprocess.STDOUT)
        walk = None
        try:
            walk = Walk(trace, Hand(random.Random(seed), window_of(app.pid), trace), app, data)
            walk.run()
        except (WalkFailed, subprocess.SubprocessError) as failure:
            print(f"the walk stopped after {len(walk.done) if walk else 0} steps: {failure}")
            print("last lines of the trace:\n" + trace.tail())
            log.seek(0)
            print("the app's output:\n" + log.read()[-3000:])
            return 1 if walk else 2
        finally:
            if app.poll() is None:
                app.kill()
                app.wait()
            log.close()
    print(f"all {len(walk.done)} steps acted on one click, key or drag each")
    return 0


if __name__ == "__main__":
    sys.exit(main())
