// The twelve-key answer keyboard of accuracy training, the accuracy settings and the level tests.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/ListeningComponent.h"
#include "host/runtime/Color.h"
#include "host/runtime/Routine.h"
#include "music/Note.h"
#include "music/TestArgs.h"

namespace kv {
class Button;
}

// One instance per screen, serving the one state in myState:
//   AccuracyTraining  only notes in play (enabled, or a level's practised) can be pressed; answers colour
//                     keys green or red
//   AccuracySettings  every key toggles its note; the key's opacity shows whether it is on
//   Testing           a test start opens the keys of the test level's notes; colours never change
//   DailyTraining     only the keys daily training opens can be pressed; answers colour keys as in training
// Every instance forwards each press as notePressed.
//
// The scene fills keyImages with the twelve keys, each a button named after its pitch name ("C",
// "C#", ... "B") with at least one child (shown while the key's note is in play), and binds each
// key's click to NotePressed with that name. myState is read when the keyboard becomes active, so
// the scene sets it before the scene starts.
class NoteKeyboard : public ListeningComponent {
public:
    GameManager::GameState myState = GameManager::GameState::Menu;
    kv::Color incorrectColor = kv::Color::FromBytes(255, 0, 0, 64);
    kv::Color correctColor = kv::Color::FromBytes(0, 255, 0, 64);
    kv::Color defaultWhiteColor = kv::Color::FromBytes(255, 255, 255, 50);
    kv::Color defaultBlackColor = kv::Color::FromBytes(0, 0, 0, 110);
    // The mark an answered key shows beside its colour, so that right and wrong read without it:
    // the sprite and tint of the key's child "Mark", for keys that have one. The key's name takes
    // the mark's tint too, which is chosen to stand out on the answer's colour.
    std::string correctMark;
    std::string incorrectMark;
    kv::Color correctMarkColor{1, 1, 1, 1};
    kv::Color incorrectMarkColor{1, 1, 1, 1};
    // Seconds a feedback colour fade takes.
    float inColorTime = 0.1f;
    // The twelve keys, in layout order.
    std::vector<kv::Button*> keyImages;

    NoteKeyboard();

    // The click target of every key, with the key's pitch name.
    void NotePressed(const std::string& note);

    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
    void OnTestStarted(const TestArgs& args);
    void OnCorrectNotePressed(const std::string& note);
    void OnIncorrectNotePressed(const GameEvents::IncorrectNoteArgs& args);
    void OnTargetNotesSet(std::vector<Note>& notes);
    // Daily training: resets the colours, opens the keys named and shuts the others at half opacity.
    void OnOpenDailyKeys(const std::vector<std::string>& names);

    // Settings screen: shows by opacity and the first child whether the note is enabled.
    void SetKeyColor(const std::string& name);
    void SetAllKeyColors();
    void SetKeyEnabledState(kv::Button& key);
    // Accuracy training: only keys of the notes in play are pressable; the others show at half opacity.
    void SetKeysInteractableState();
    // Only keys of which `open` says so are pressable; the others show at half opacity.
    void SetKeysOpen(const std::function<bool(const std::string&)>& open);
    // Level tests: opens the keys of the first noteLevel test notes and locks the rest.
    void SetTestKeysInteractableState(int noteLevel);
    // Every key back to its resting colour and without its mark; stops the feedback fades still running.
    void ResetKeysToDefaultColor();
    // The key of a pitch name, or of a sounding note such as "C4" (digits and '-' are ignored);
    // null if there is none.
    kv::Button* GetKeyImage(const std::string& noteName) const;

private:
    // Settings screen: tells in the header's progress text whether the press switched the note on
    // or off, or that the settings kept it on (the last two notes stay).
    void TellToggle(const std::string& note, bool wasEnabled);
    // Locks the key of the note, fades it from its current colour to the given colour and shows the mark.
    void ShowFeedback(const std::string& noteName, const kv::Color& color, const std::string& mark,
                      const kv::Color& markColor);
    kv::Routine ChangeKeyColorOverTime(kv::Button* image, kv::Color fromValue, kv::Color toValue, float timeToChange);

    // The names' colours at rest, of the keys whose names an answer has tinted.
    std::unordered_map<const kv::Button*, kv::Color> restingNameColors_;
};
