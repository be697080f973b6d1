// The profile box: the player's name and level, kept current by the profile's events.
#pragma once

#include "core/ListeningComponent.h"

namespace kv {
class Label;
}  // namespace kv

class PlayerProfileBoxUpdater : public ListeningComponent {
public:
    kv::Label* playerLevelText = nullptr;
    kv::Label* playerNameText = nullptr;

    PlayerProfileBoxUpdater();

    // The profile is loaded by now.
    void Start() override;
    void OnPlayerNameChanged();
    void OnPlayerLevelChanged();
    void SetPlayerNameText();
    void SetPlayerLevelText();
};
