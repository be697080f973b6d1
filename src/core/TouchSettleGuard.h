// Keeps a touch meant for one screen from acting on the next: input rests after every change of screen or overlay.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"

namespace kv {
class PanelGroup;
}  // namespace kv

// Whenever the set of shown panels changes (a new screen, a popup or overlay opening or closing),
// touches and keys stop reaching controls until every finger and mouse button is up and
// settleSeconds have passed since. The second tap of a double tap then falls on nothing, wherever
// the next screen puts its controls. The input router judges each press by the time it happened.
class TouchSettleGuard : public ListeningComponent {
public:
    // Seconds of quiet after the last release before the new screen takes input: the longest gap
    // between the two taps of a double tap on common phones.
    float settleSeconds = 0.3f;

    TouchSettleGuard();

    void Update() override;
    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);

private:
    void Rest();
    std::vector<const kv::PanelGroup*> ShownPanels() const;

    std::vector<const kv::PanelGroup*> shown_;
    // The scene revision shown_ was read at; the tree is walked again only when it changes.
    std::optional<uint64_t> shownRevision_;
};
