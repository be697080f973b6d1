// The accuracy settings screen's sliders and toggles: notes per question, pause, repeat, correct sound.
#include "screens/AccuracySettingsManager.h"

#include <algorithm>

#include "core/Settings.h"
#include "host/runtime/Label.h"
#include "host/text/Localization.h"
#include "host/text/NumberFormat.h"
#include "host/runtime/Slider.h"
#include "host/runtime/Toggle.h"
#include "notes/AudioManager.h"

namespace {
using GameState = GameManager::GameState;

// Positions 0, 1 and 2 become 0, 0.5 and 1 s, the values TimeToValue looks for. A change of this
// step needs the same change there.
constexpr float kPauseStep = 0.5f;  // seconds per position of the pause slider

const kv::Color kToggleOnTint = kv::Color::FromBytes(49, 255, 94, 146);
const kv::Color kToggleOffTint = kv::Color::FromBytes(0, 0, 0, 135);

std::string Seconds(float seconds) { return kv::NumberFormat::Shortest(seconds) + "s"; }

void PlayNeutral() { AudioManager::instance->Play(AudioManager::instance->neutralSound); }

// Guards the two stored flags: a toggle press that arrives while another screen is current changes
// and saves nothing.
bool InSettings() { return GameManager::instance->gameState == GameState::AccuracySettings; }
}  // namespace

AccuracySettingsManager::AccuracySettingsManager() {
    Listen(GameEvents::gameStateChanged, &AccuracySettingsManager::OnGameStateChanged);
}

void AccuracySettingsManager::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    if (args.newState != GameState::AccuracySettings) return;
    // The state goes in before the tint, because SetToggleColor reads it back from the toggle.
    // Setting it without notifying matters here, as the handler would flip the setting just being
    // shown.
    toggleRepeatNoteOnIncorrect->SetIsOnWithoutNotify(Settings::repeatNoteOnIncorrect);
    SetToggleColor(*toggleRepeatNoteOnIncorrect);
    togglePlayCorrectSoundEffect->SetIsOnWithoutNotify(Settings::playCorrectSound);
    SetToggleColor(*togglePlayCorrectSoundEffect);
    SetSliderValues();
}

void AccuracySettingsManager::RepeatNoteOnIncorrectTogglePressed() {
    ToggleRepeatNoteOnIncorrect();
    SetToggleColor(*toggleRepeatNoteOnIncorrect);
    PlayNeutral();
}

void AccuracySettingsManager::PlayCorrectSoundEffectTogglePressed() {
    TogglePlayCorrectSoundEffect();
    SetToggleColor(*togglePlayCorrectSoundEffect);
    PlayNeutral();
}

void AccuracySettingsManager::ToggleRepeatNoteOnIncorrect() {
    if (!InSettings()) return;
    // The stored flag is flipped, not copied from the toggle. The two agree because entering the
    // screen makes them equal and each change of the toggle then flips the flag once; an extra
    // call would put them out of step.
    Settings::repeatNoteOnIncorrect = !Settings::repeatNoteOnIncorrect;
    Settings::Save();
}

void AccuracySettingsManager::TogglePlayCorrectSoundEffect() {
    if (!InSettings()) return;
    Settings::playCorrectSound = !Settings::playCorrectSound;
    Settings::Save();
}

void AccuracySettingsManager::SetToggleColor(kv::Toggle& toggle) {
    // This is a copy of the toggle's colours: the ones not assigned below keep their values, and
    // nothing changes on the toggle until SetColors hands the block back.
    kv::ColorBlock colors = toggle.colors();
    colors.normalColor = colors.highlightedColor = toggle.isOn() ? kToggleOnTint : kToggleOffTint;
    toggle.SetColors(colors);
}

// Exact comparison of floats works because 0, 0.5 and 1 have exact binary forms and
// SetDelayBetweenNotes stores whole multiples of a half.
int AccuracySettingsManager::TimeToValue(float time) {
    if (time == 0.0f) return 0;
    if (time == 0.5f) return 1;
    if (time == 1.0f) return 2;
    return 0;
}

void AccuracySettingsManager::SetSliderValues() {
    // A stored count outside the slider's range (a hand-edited or damaged file) is replaced by the
    // nearest count the slider offers, so the label, the slider and training agree.
    const int lowest = static_cast<int>(numberOfTargetNotesSlider->minValue());
    const int highest = static_cast<int>(numberOfTargetNotesSlider->maxValue());
    // Corrects the value in memory only; it is written out with the next Settings::Save.
    Settings::numberOfTargetNotes = std::clamp(Settings::numberOfTargetNotes, lowest, highest);
    numberOfTargetNotesSlider->SetValueWithoutNotify(static_cast<float>(Settings::numberOfTargetNotes));
    numberOfTargetNotesText->SetText(std::to_string(Settings::numberOfTargetNotes));
    ShowPauseFor(Settings::numberOfTargetNotes);
    ShowDailySession();
}

void AccuracySettingsManager::ShowDailySession() {
    const auto& choices = Settings::kDailySessionChoices;
    // The slider works in positions, not minutes: the index of the stored length among the choices
    // is its position. SetDailySession goes the other way.
    const auto position = std::ranges::find(choices, Settings::dailySessionMinutes) - std::begin(choices);
    dailySessionSlider->SetValueWithoutNotify(static_cast<float>(position));
    dailySessionText->SetText(kv::Localization::Get("SETTINGS.DAILY_SESSION", Settings::dailySessionMinutes));
}

void AccuracySettingsManager::SetDailySession() {
    const auto& choices = Settings::kDailySessionChoices;
    // The cast drops any fraction and the clamp keeps the index inside the choices whatever the
    // slider reports; with three choices, a value of 5 would give 2.
    const auto position =
        std::clamp(static_cast<int>(dailySessionSlider->value()), 0, static_cast<int>(std::size(choices)) - 1);
    Settings::dailySessionMinutes = choices[position];
    // Reads the new length back from Settings, so it must follow the assignment. It moves the
    // slider without notifying and therefore does not call this handler again.
    ShowDailySession();
    Settings::Save();
    PlayNeutral();
}

void AccuracySettingsManager::ShowPauseFor(int notes) {
    // A single note per question has no pause, so the slider is locked; it still shows the stored
    // pause, the one that questions of more notes will have, rather than a 0 s that unlocking it
    // would contradict.
    delayBetweenNotesSlider->SetInteractable(notes != 1);
    // With notification, this would run SetDelayBetweenNotes, which overwrites the stored pause,
    // saves and plays a sound.
    delayBetweenNotesSlider->SetValueWithoutNotify(static_cast<float>(TimeToValue(Settings::timeBetweenTargetNotes)));
    delayBetweenNotesText->SetText(Seconds(Settings::timeBetweenTargetNotes));
}

void AccuracySettingsManager::SetNumberOfTargetNotes() {
    const int notes = static_cast<int>(numberOfTargetNotesSlider->value());
    Settings::numberOfTargetNotes = notes;
    numberOfTargetNotesText->SetText(std::to_string(notes));
    Settings::Save();
    // Locks or frees the pause slider as the count reaches or leaves one; the stored pause itself
    // is not touched.
    ShowPauseFor(notes);
    PlayNeutral();
}

void AccuracySettingsManager::SetDelayBetweenNotes() {
    // The inner cast keeps whole positions only, so the result is a pause TimeToValue can turn
    // back into a position: 1 gives 0.5 s, which gives 1 again.
    Settings::timeBetweenTargetNotes =
        static_cast<float>(static_cast<int>(delayBetweenNotesSlider->value())) * kPauseStep;
    delayBetweenNotesText->SetText(Seconds(Settings::timeBetweenTargetNotes));
    Settings::Save();
    PlayNeutral();
}
