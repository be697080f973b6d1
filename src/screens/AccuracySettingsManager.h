// The accuracy settings screen's sliders and toggles: notes per question, pause, repeat, correct sound.
#pragma once

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"

namespace kv {
class Label;
class Slider;
class Toggle;
}  // namespace kv

// The scene binds the toggles' changes to the two ...TogglePressed handlers and the sliders'
// changes to SetNumberOfTargetNotes, SetDelayBetweenNotes and SetDailySession. When the screen itself moves a slider
// (on entry, or locking the pause at one note per question) it does so without running its handler,
// so entering plays no sound and the stored pause outlives a visit to one note per question.
class AccuracySettingsManager : public ListeningComponent {
public:
    kv::Toggle* toggleRepeatNoteOnIncorrect = nullptr;
    kv::Toggle* togglePlayCorrectSoundEffect = nullptr;
    kv::Slider* numberOfTargetNotesSlider = nullptr;
    kv::Slider* delayBetweenNotesSlider = nullptr;  // positions 0 to 2, half a second each
    kv::Label* numberOfTargetNotesText = nullptr;
    kv::Label* delayBetweenNotesText = nullptr;
    // Daily training's session length: positions 0 to 2 for the choices of Settings, and its line.
    kv::Slider* dailySessionSlider = nullptr;
    kv::Label* dailySessionText = nullptr;

    AccuracySettingsManager();

    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
    void RepeatNoteOnIncorrectTogglePressed();
    void PlayCorrectSoundEffectTogglePressed();
    void SetNumberOfTargetNotes();
    void SetDelayBetweenNotes();
    void SetDailySession();

    // Shows the toggle's on or off state in its normal and highlighted tints.
    static void SetToggleColor(kv::Toggle& toggle);
    // The pause slider's position of a stored pause: 0, 0.5 and 1 s give 0, 1 and 2; others give 0.
    static int TimeToValue(float time);

private:
    void ToggleRepeatNoteOnIncorrect();
    void TogglePlayCorrectSoundEffect();
    void SetSliderValues();
    // Locks the pause at 0 for one note per question, else shows the stored pause.
    void ShowPauseFor(int notes);
    void ShowDailySession();
};
