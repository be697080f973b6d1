// An accuracy settings button that switches its instrument on or off for training.
#include "screens/InstrumentButton.h"

#include <algorithm>

#include "core/Settings.h"
#include "host/runtime/Image.h"
#include "notes/AudioManager.h"

namespace {
// An instrument with no entry in the settings makes Find return null, and that counts as switched
// off.
bool IsEnabled(Instrument instrument) {
    const bool* enabled = Settings::enabledInstruments.Find(instrument);
    return enabled && *enabled;
}

// Counts the entries that are on, then checks that this instrument is the one. With only Harp on,
// the count is 1: true for Harp, false for Piano, which may therefore still be switched.
bool IsOnlyEnabled(Instrument instrument) {
    const auto& all = Settings::enabledInstruments;
    const auto count = std::count_if(all.begin(), all.end(), [](const auto& entry) { return entry.second; });
    return count == 1 && IsEnabled(instrument);
}
}  // namespace

InstrumentButton::InstrumentButton() { Listen(GameEvents::gameStateChanged, &InstrumentButton::OnGameStateChanged); }

void InstrumentButton::Start() { image = dynamic_cast<kv::Image*>(element()); }

void InstrumentButton::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    // The colour is read afresh on each entry to the settings screen, so it follows changes made
    // elsewhere.
    if (args.newState != GameManager::GameState::AccuracySettings || !image) return;
    image->SetColor(IsEnabled(instrument) ? enabledColor : disabledColor);
}

void InstrumentButton::OnClicked() {
    // Must come before the toggle, which would already have changed the setting; a refused click
    // leaves setting and colour as they were.
    if (IsOnlyEnabled(instrument)) {
        GameEvents::message_setProgressBarText.Invoke("At least one instrument must be enabled.");
        return;
    }
    // The returned new state decides the colour, the sound and the message, so the three agree.
    const bool enabled = Settings::ToggleInstrument(instrument);
    if (image) image->SetColor(enabled ? enabledColor : disabledColor);
    if (enabled)
        AudioManager::instance->PlayNoteByName(instrument, previewNote);
    else
        AudioManager::instance->Play(AudioManager::instance->neutralSound);
    GameEvents::message_setProgressBarText.Invoke(InstrumentName(instrument) +
                                                  (enabled ? " has been enabled." : " has been disabled."));
}
