// The profile box: the player's name and level, kept current by the profile's events.
#include "screens/PlayerProfileBoxUpdater.h"

#include <string>

#include "core/GameEvents.h"
#include "core/PlayerProfile.h"
#include "host/runtime/Label.h"
#include "host/text/Localization.h"

// Mirrors two profile values in two labels. Start fills both, and afterwards each event rewrites
// only its own label. The handlers take no arguments and read PlayerProfile directly, so a value
// has to be stored before its event is raised.
PlayerProfileBoxUpdater::PlayerProfileBoxUpdater() {
    Listen(GameEvents::playerNameChanged, &PlayerProfileBoxUpdater::OnPlayerNameChanged);
    Listen(GameEvents::playerLevelChanged, &PlayerProfileBoxUpdater::OnPlayerLevelChanged);
}

void PlayerProfileBoxUpdater::Start() {
    SetPlayerNameText();
    SetPlayerLevelText();
}

void PlayerProfileBoxUpdater::OnPlayerNameChanged() { SetPlayerNameText(); }
void PlayerProfileBoxUpdater::OnPlayerLevelChanged() { SetPlayerLevelText(); }

void PlayerProfileBoxUpdater::SetPlayerNameText() { playerNameText->SetText(PlayerProfile::playerName); }

void PlayerProfileBoxUpdater::SetPlayerLevelText() {
    // Builds the whole line anew, so level 7 gives the localized word followed by ": 7".
    playerLevelText->SetText(kv::Localization::Get("PROFILE_BOX.LEVEL") + ": " +
                             std::to_string(PlayerProfile::playerLevel));
}
