// The wait for late samples before a mode starts, and the loading overlay's bar and texts.
#include "screens/SampleLoadingGate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Settings.h"
#include "host/runtime/Image.h"
#include "host/runtime/Label.h"
#include "host/text/Localization.h"
#include "host/runtime/PanelGroup.h"
#include "host/Platform.h"
#include "notes/AudioManager.h"
#include "notes/NoteDatabase.h"

namespace {
using GameState = GameManager::GameState;

bool Loaded(Instrument instrument) { return AudioManager::instance->SamplesLoaded(instrument); }

// An exercise draws its notes from the enabled instruments whose samples are in, so it can start
// once one of them is: the first enabled one (Piano when none is) is awaited only when none is in yet.
std::vector<Instrument> OneEnabled() {
    if (std::ranges::any_of(AudioManager::EnabledInstruments(), Loaded)) return {};
    return {AudioManager::FirstEnabledInstrument()};
}

std::string Names(const std::vector<Instrument>& instruments) {
    std::string names;
    for (Instrument instrument : instruments) names += (names.empty() ? "" : ", ") + InstrumentName(instrument);
    return names;
}
}  // namespace

std::vector<Instrument> SampleLoadingGate::InstrumentsOf(GameState mode) {
    switch (mode) {
        case GameState::AccuracyTraining:
        case GameState::Testing:
        case GameState::DailyTraining:
            return OneEnabled();
        case GameState::SpeedTraining: {
            auto instruments = OneEnabled();
            if (std::ranges::find(instruments, Instrument::Voice) == instruments.end())
                instruments.push_back(Instrument::Voice);
            return instruments;
        }
        case GameState::FreeKeyboard:
            return {Settings::freeplayInstrument};
        default:
            return {};
    }
}

std::vector<Instrument> SampleLoadingGate::InstrumentsOfSwitch(Instrument instrument) {
    const bool* enabled = Settings::enabledInstruments.Find(instrument);
    if (enabled && *enabled) return {};
    return {instrument};
}

void SampleLoadingGate::Request(const std::vector<Instrument>& instruments, std::function<void()> start) {
    // Only those not yet in are awaited: the bar shows how far they have come.
    awaited_.clear();
    for (Instrument instrument : instruments)
        if (!Loaded(instrument)) awaited_.push_back(instrument);
    if (awaited_.empty()) {
        // Nothing to wait for: the press acts in its own frame, as if there were no gate.
        Cancel();
        start();
        return;
    }
    auto& resources = kv::Platform::Resources();
    for (Instrument instrument : awaited_) resources.Prioritize(NoteDatabase::InstrumentFolder(instrument));
    start_ = std::move(start);
    shownMissing_ = 0;
    shownPercent_ = -1;
    ShowProgress();
    Show(true);
}

void SampleLoadingGate::Cancel() {
    if (!Waiting()) return;
    start_ = nullptr;
    Show(false);
}

void SampleLoadingGate::Update() {
    if (!Waiting()) return;
    if (!std::ranges::all_of(awaited_, Loaded)) {
        ShowProgress();
        return;
    }
    // Cleared before it runs: the start may itself ask the gate again.
    auto start = std::move(start_);
    start_ = nullptr;
    Show(false);
    start();
}

std::vector<Instrument> SampleLoadingGate::Missing() const {
    std::vector<Instrument> missing;
    for (Instrument instrument : awaited_)
        if (!Loaded(instrument)) missing.push_back(instrument);
    return missing;
}

void SampleLoadingGate::Show(bool shown) {
    if (panel) {
        panel->SetAlpha(shown ? 1.0f : 0.0f);
        panel->SetBlocksRaycasts(shown);
    }
    if (shown) return;
    // Hidden, it says nothing, so that the scene after a wait is the scene that had none.
    if (progressBar) progressBar->SetFillAmount(0);
    if (awaitedText) awaitedText->SetText("");
    if (percentText) percentText->SetText("");
}

void SampleLoadingGate::ShowProgress() {
    float sum = 0;
    size_t missing = 0;
    for (Instrument instrument : awaited_) {
        sum += AudioManager::instance->LoadProgress(instrument);
        if (!Loaded(instrument)) ++missing;
    }
    const float share = awaited_.empty() ? 1.0f : sum / static_cast<float>(awaited_.size());
    if (progressBar) progressBar->SetFillAmount(share);
    // The texts change only when what they say does, so a steady wait builds no strings.
    // Rounded down, so 100 % means done; the small nudge keeps 0.29 from showing as 28 %.
    const int percent = static_cast<int>(std::floor(share * 100 + 1e-3f));
    if (percentText && percent != shownPercent_)
        percentText->SetText(kv::Localization::Get("SAMPLE_LOADING.PERCENT", percent));
    shownPercent_ = percent;
    if (awaitedText && missing != shownMissing_)
        awaitedText->SetText(kv::Localization::Get("SAMPLE_LOADING.AWAITING", Names(Missing())));
    shownMissing_ = missing;
}
