// Holds back the start of a mode until the samples of the instruments it plays have arrived.
#pragma once

#include <functional>
#include <vector>

#include "core/GameManager.h"
#include "host/runtime/Component.h"
#include "music/Instrument.h"

namespace kv {
class Image;
class Label;
class PanelGroup;
}  // namespace kv

// Every press that starts something that sounds goes through Request. With the samples in, the start
// runs at once; otherwise their folders are asked for first and the loading overlay covers the
// screen, its bar filling, until they are in (then the start runs) or the player cancels.
class SampleLoadingGate : public kv::Component {
public:
    kv::PanelGroup* panel = nullptr;   // the loading overlay, shown while a start waits
    kv::Image* progressBar = nullptr;  // filled horizontally with the awaited samples' share that is in
    kv::Label* awaitedText = nullptr;  // the instruments still awaited
    kv::Label* percentText = nullptr;  // the bar's share as a percentage

    // The instruments a mode needs before it starts: in the exercises one enabled instrument when
    // none is in yet (they play those that are in), and Voice, which announces speed training's
    // targets; the free-play instrument on the free keyboard; none elsewhere.
    static std::vector<Instrument> InstrumentsOf(GameManager::GameState mode);
    // What a press of the settings' switch of the instrument plays: its preview when the press
    // switches it on, nothing of its own when it switches it off.
    static std::vector<Instrument> InstrumentsOfSwitch(Instrument instrument);

    // Runs start now when the instruments' samples are all loaded, else once they are. A request
    // made while another waits replaces it.
    void Request(const std::vector<Instrument>& instruments, std::function<void()> start);
    // Forgets the waiting start and hides the overlay.
    void Cancel();
    bool Waiting() const { return static_cast<bool>(start_); }

    void Update() override;

private:
    std::vector<Instrument> Missing() const;
    void Show(bool shown);
    void ShowProgress();

    std::vector<Instrument> awaited_;
    std::function<void()> start_;
    size_t shownMissing_ = 0;  // how many were missing when the awaited line was written
    int shownPercent_ = -1;
};
