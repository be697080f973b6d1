// The twelve-key answer keyboard of accuracy training, the accuracy settings and the level tests.
#include "keyboard/NoteKeyboard.h"

#include <algorithm>
#include <cmath>

#include "core/Settings.h"
#include "core/TrainingNotes.h"
#include "host/runtime/Button.h"
#include "host/runtime/Image.h"
#include "host/runtime/Label.h"
#include "host/runtime/Tween.h"
#include "notes/AudioManager.h"
#include "notes/NoteDatabase.h"

namespace {
using GameState = GameManager::GameState;

// The child of a key that shows its answer's mark.
constexpr const char* kMarkName = "Mark";

// "F#" is black and "F" is white. The empty check keeps back() from being called on an empty name,
// which counts as white.
bool IsBlackKey(const std::string& name) { return !name.empty() && name.back() == '#'; }

// The key's name: its first child, when that is a label.
kv::Label* NameOf(kv::Button& key) { return dynamic_cast<kv::Label*>(key.child(0)); }

void ShowFirstChild(kv::Button& key, bool show) {
    if (kv::Element* first = key.child(0)) first->SetActive(show);
}

// Sets the button's non-interactable tint, keeping its other state colours and multiplier.
void SetDisabledTint(kv::Button& key, float alpha) {
    kv::ColorBlock colors = key.colors();
    colors.disabledColor = kv::Color{1, 1, 1, alpha};
    key.SetColors(colors);
}

// A colour channel as the byte it is stored as (the opacity rule works on byte colours).
float RoundToByte(float channel) { return std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f; }
}  // namespace

// The same class serves several screens, and myState says which one an instance belongs to. The
// conditions capture this and read myState when they are evaluated, so they follow its value at
// that moment and not the one it had during construction.
NoteKeyboard::NoteKeyboard() {
    Listen(GameEvents::gameStateChanged, &NoteKeyboard::OnGameStateChanged);
    Listen(GameEvents::testStarted, &NoteKeyboard::OnTestStarted);
    // Answer feedback is for the training keyboard only.
    const auto accuracy = [this] { return myState == GameState::AccuracyTraining; };
    const auto daily = [this] { return myState == GameState::DailyTraining; };
    const auto training = [this] {
        return myState == GameState::AccuracyTraining || myState == GameState::DailyTraining;
    };
    ListenIf(training, GameEvents::correctNotePressed, &NoteKeyboard::OnCorrectNotePressed);
    ListenIf(training, GameEvents::incorrectNotePressed, &NoteKeyboard::OnIncorrectNotePressed);
    ListenIf(accuracy, GameEvents::targetNotesSet, &NoteKeyboard::OnTargetNotesSet);
    ListenIf(daily, GameEvents::message_openDailyKeys, &NoteKeyboard::OnOpenDailyKeys);
}

// A press toggles a note only when this is the settings keyboard and the settings screen is
// current. The notePressed event goes out in either case, after any toggle has been stored and
// shown.
void NoteKeyboard::NotePressed(const std::string& note) {
    if (myState == GameState::AccuracySettings && GameManager::instance->gameState == GameState::AccuracySettings) {
        AudioManager::instance->Play(AudioManager::instance->neutralSound);
        // Read before the toggle, since the setting may refuse the change and TellToggle can
        // detect that only by comparing the two states.
        const bool wasEnabled = TrainingNotes::Enabled(note);
        Settings::ToggleAccuracyTrainingEnabledNote(note);
        SetKeyColor(note);
        TellToggle(note, wasEnabled);
    }
    GameEvents::notePressed.Invoke(note);
}

// Says in the header what the press changed, as the instrument buttons do, or why it changed nothing.
void NoteKeyboard::TellToggle(const std::string& note, bool wasEnabled) {
    const bool enabled = TrainingNotes::Enabled(note);
    // An unchanged state means the toggle was refused: with only two notes enabled, pressing one
    // of them finds it enabled both before and after.
    if (enabled == wasEnabled) {
        GameEvents::message_setProgressBarText.Invoke("At least two notes must be enabled.");
        return;
    }
    GameEvents::message_setProgressBarText.Invoke(note + (enabled ? " has been enabled." : " has been disabled."));
}

// Testing and daily keyboards get nothing here; their keys are opened by OnTestStarted and
// OnOpenDailyKeys.
void NoteKeyboard::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    if (args.newState != myState) return;
    if (myState == GameState::AccuracyTraining) {
        ResetKeysToDefaultColor();
        SetKeysInteractableState();
    } else if (myState == GameState::AccuracySettings) {
        SetAllKeyColors();
    }
}

void NoteKeyboard::OnTestStarted(const TestArgs& args) {
    if (myState == GameState::Testing) SetTestKeysInteractableState(args.uniqueNotes);
}

void NoteKeyboard::OnCorrectNotePressed(const std::string& note) {
    ShowFeedback(note, correctColor, correctMark, correctMarkColor);
}

void NoteKeyboard::OnIncorrectNotePressed(const GameEvents::IncorrectNoteArgs& args) {
    for (const Note& note : args.correctNotes) ShowFeedback(note.name, correctColor, correctMark, correctMarkColor);
    ShowFeedback(args.pressedNote, incorrectColor, incorrectMark, incorrectMarkColor);
}

// Clears the last question's marks and fades, then unlocks the keys that feedback had locked. The
// list of notes is not needed, because TrainingNotes::InPlay decides which keys open.
void NoteKeyboard::OnTargetNotesSet(std::vector<Note>& /*notes*/) {
    ResetKeysToDefaultColor();
    SetKeysInteractableState();
}

void NoteKeyboard::SetKeyColor(const std::string& name) {
    for (kv::Button* key : keyImages) {
        if (key->name() == name) SetKeyEnabledState(*key);
    }
}

void NoteKeyboard::SetAllKeyColors() {
    for (kv::Button* key : keyImages) SetKeyEnabledState(*key);
}

void NoteKeyboard::SetKeyEnabledState(kv::Button& key) {
    const bool enabled = TrainingNotes::Enabled(key.name());
    const kv::Color current = key.color();
    // Only the opacity tells the two states apart: 50/255 is about 0.196 for an enabled note and
    // 20/255 about 0.078 for a disabled one. Rounding settles after one pass, so repeated calls do
    // not drift: 0.5 becomes 128/255, which rounds to itself.
    key.SetColor(
        {RoundToByte(current.r), RoundToByte(current.g), RoundToByte(current.b), (enabled ? 50 : 20) / 255.0f});
    ShowFirstChild(key, enabled);
}

void NoteKeyboard::OnOpenDailyKeys(const std::vector<std::string>& names) {
    ResetKeysToDefaultColor();
    // The lambda may hold names by reference because SetKeysOpen uses it only during this call.
    SetKeysOpen([&names](const std::string& name) { return std::ranges::find(names, name) != names.end(); });
}

void NoteKeyboard::SetKeysInteractableState() { SetKeysOpen(TrainingNotes::InPlay); }

void NoteKeyboard::SetKeysOpen(const std::function<bool(const std::string&)>& open) {
    for (kv::Button* key : keyImages) {
        const bool enabled = open(key->name());
        key->SetInteractable(enabled);
        ShowFirstChild(*key, enabled);
        // A key in play keeps its full colour while it is locked for feedback.
        SetDisabledTint(*key, enabled ? 1.0f : 0.5f);
    }
}

// Closes all the keys, then opens those named by the first noteLevel entries of noteNames. A level
// of 3 opens entries 0 to 2, a negative level opens none, and one beyond the list opens the whole
// list. The disabled tint is left as it was.
void NoteKeyboard::SetTestKeysInteractableState(int noteLevel) {
    for (kv::Button* key : keyImages) {
        key->SetInteractable(false);
        ShowFirstChild(*key, false);
    }
    const std::vector<std::string>& names = NoteDatabase::noteNames;
    const int count = std::clamp(noteLevel, 0, static_cast<int>(names.size()));
    for (int i = 0; i < count; ++i) {
        for (kv::Button* key : keyImages) {
            if (key->name() != names[i]) continue;
            key->SetInteractable(true);
            ShowFirstChild(*key, true);
        }
    }
}

// Restores colours, marks and names but not whether a key can be pressed, so callers that start a
// new question set that afterwards.
void NoteKeyboard::ResetKeysToDefaultColor() {
    // A fade still running would paint over the resting colour once the layout's fade outlasts
    // the pause between questions.
    StopAllRoutines();
    for (kv::Button* key : keyImages) {
        key->SetColor(IsBlackKey(key->name()) ? defaultBlackColor : defaultWhiteColor);
        if (kv::Element* mark = key->Find(kMarkName)) mark->SetActive(false);
        if (const auto resting = restingNameColors_.find(key); resting != restingNameColors_.end())
            if (kv::Label* name = NameOf(*key)) name->SetColor(resting->second);
    }
    // Emptied so that the next feedback records the label colours afresh.
    restingNameColors_.clear();
}

// Drops the octave, so that "F#5" and "F#3" both find the key "F#" and "C-1" finds "C". Returns
// null when no key has that name, which ShowFeedback takes as nothing to show.
kv::Button* NoteKeyboard::GetKeyImage(const std::string& noteName) const {
    std::string pitch;
    for (char c : noteName) {
        if ((c < '0' || c > '9') && c != '-') pitch += c;
    }
    for (kv::Button* key : keyImages) {
        if (key->name() == pitch) return key;
    }
    return nullptr;
}

void NoteKeyboard::ShowFeedback(const std::string& noteName, const kv::Color& color, const std::string& mark,
                                const kv::Color& markColor) {
    kv::Button* key = GetKeyImage(noteName);
    if (!key) return;
    // Locks the answered key until the next call that opens keys; in training its disabled tint is
    // fully opaque, so the feedback colour is not dimmed.
    key->SetInteractable(false);
    // Starts from the colour the key has now, so the fade begins without a jump. It runs as this
    // component's routine, which lets ResetKeysToDefaultColor stop it.
    StartRoutine(ChangeKeyColorOverTime(key, key->color(), color, inColorTime));
    if (auto* image = dynamic_cast<kv::Image*>(key->Find(kMarkName)); image && !mark.empty()) {
        image->SetSprite(mark);
        image->SetColor(markColor);
        image->SetActive(true);
        if (kv::Label* name = NameOf(*key)) {
            // try_emplace keeps the first colour stored. If a key gets feedback twice before a
            // reset, its label already wears the mark's colour the second time, and storing that
            // would lose the resting colour.
            restingNameColors_.try_emplace(key, name->color());
            name->SetColor(markColor);
        }
    }
}

// The callback holds a plain pointer to the key, so the key must outlive the fade.
kv::Routine NoteKeyboard::ChangeKeyColorOverTime(kv::Button* image, kv::Color fromValue, kv::Color toValue,
                                                 float timeToChange) {
    return kv::ChangeColorOverTime(fromValue, toValue, timeToChange, [image](kv::Color c) { image->SetColor(c); });
}
