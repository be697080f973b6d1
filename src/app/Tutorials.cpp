// The slide shows of the three exercise modes, shown once on each mode's first entry.
#include "app/Tutorials.h"

namespace {
using GameState = GameManager::GameState;

// Each function here writes out one mode's slide show as plain data, and Tutorials() gathers them
// into the list that the tutorial overlay gives to its manager. An entry holds the mode's game
// state, a heading, a description, a background picture and then the slides, each a text with its
// picture. The values are matched by position, so their order must follow the declaration of
// Tutorial. The slides stand in the order in which they tell their story.
TutorialManager::Tutorial AccuracyTutorial() {
    return {GameState::AccuracyTraining,
            "Accuracy Training",
            "Name every note by its sound alone.",
            "tutorial/background_accuracy.svg",
            {
                {"A note plays on a random instrument. Listen to its colour, not to how high it is.",
                 "tutorial/accuracy_listen.svg"},
                {"Press the key of the note you heard. Green means well heard; on a miss the right key "
                 "lights up green and yours red.",
                 "tutorial/accuracy_keys.svg"},
                {"Want to hear it again? Tap the speaker. It plays the same notes, perhaps on another "
                 "instrument.",
                 "tutorial/accuracy_replay.svg"},
                {"The bar at the top keeps your score for this visit. Take your time: sure answers "
                 "come before quick ones.",
                 "tutorial/accuracy_score.svg"},
            }};
}

// The text promises twelve notes and names the keys that count as a tap. Both are plain words
// here, so a change to the length of a run or to its keys has to be made in this text too.
TutorialManager::Tutorial SpeedTutorial() {
    return {
        GameState::SpeedTraining,
        "Speed Training",
        "Catch one note in a stream of others, as quickly as you can.",
        "tutorial/background_speed.svg",
        {
            {"First you hear the target note. Hold its sound in your mind.", "tutorial/speed_target.svg"},
            {"Twelve notes follow. Tap anywhere on the screen each time the target comes round; on a "
             "keyboard, press Space or Enter.",
             "tutorial/speed_tap.svg"},
            {"Every right tap is timed. Stay calm and listen: speed grows with practice.", "tutorial/speed_timer.svg"},
        }};
}

// The first slide must agree with the table behind TestLevels(), where level 1 has 2 notes, level
// 2 has 3 and level 10 has 12, so each level does add some. The 80 % is only text here and sets no
// pass mark.
TutorialManager::Tutorial TestTutorial() {
    return {
        GameState::Testing,
        "Level Tests",
        "Show what you can hear and move up a level.",
        "tutorial/background_tests.svg",
        {
            {"Each level uses a set of notes. The first levels use only a few; each level after adds more.",
             "tutorial/test_levels.svg"},
            {"One note plays at a time. Press its key; only the keys of the level can be pressed.",
             "tutorial/test_note.svg"},
            {"Answer 80 % or more right on your own level and you move up to the next one.", "tutorial/test_pass.svg"},
            {"At the end you see how you did on every note, so you know what to practise next.",
             "tutorial/test_results.svg"},
        }};
}

// Borrows the background and the four pictures of AccuracyTutorial, with the slides in another
// order: keys, replay, listen, score. A change to one of those pictures therefore shows in both
// modes.
TutorialManager::Tutorial DailyTutorial() {
    return {GameState::DailyTraining,
            "Daily Training",
            "A few minutes a day, one new note at a time.",
            "tutorial/background_accuracy.svg",
            {
                {"You start with three notes far apart. Only their keys are open; name each note you hear.",
                 "tutorial/accuracy_keys.svg"},
                {"Answer before the ring around the speaker runs out. A late answer is shown as late and does "
                 "not count as right.",
                 "tutorial/accuracy_replay.svg"},
                {"Once every note of your set is quick and sure, a new note joins. You hear it once, by name.",
                 "tutorial/accuracy_listen.svg"},
                {"A session lasts the minutes set in the settings, then shows what you did and what changed.",
                 "tutorial/accuracy_score.svg"},
            }};
}
}  // namespace

// Builds a fresh list on each call and returns it by value, so the caller owns its copy.
std::vector<TutorialManager::Tutorial> Tutorials() {
    // A new mode's function has to be listed here as well, or its slides never reach the overlay.
    return {AccuracyTutorial(), SpeedTutorial(), TestTutorial(), DailyTutorial()};
}
