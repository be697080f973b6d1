// The profile overlay: the welcome on the first launch, the name change later, and the profile reset.
#include "screens/PlayerProfileManager.h"

#include "core/GameEvents.h"
#include "core/PlayerProfile.h"
#include "core/Stats.h"
#include "host/runtime/InputField.h"
#include "host/runtime/Label.h"
#include "host/text/Localization.h"
#include "host/runtime/PanelGroup.h"
#include "notes/AudioManager.h"

// Turns four profile events into showing, hiding or resetting one overlay. Launch and button press
// share Show, which differs only by its flag, and closing goes through Hide. Edits and resets
// write to the static PlayerProfile first and then raise an event, so listeners read the new
// values.
PlayerProfileManager::PlayerProfileManager() {
    Listen(GameEvents::firstTimeLaunch, &PlayerProfileManager::OnFirstTimeLaunch);
    Listen(GameEvents::playerProfileButtonPressed, &PlayerProfileManager::OnPlayerProfileButtonPressed);
    Listen(GameEvents::playerProfileCloseButtonPressed, &PlayerProfileManager::OnPlayerProfileCloseButtonPressed);
    Listen(GameEvents::playerProfileResetButtonPressed, &PlayerProfileManager::OnPlayerProfileResetButtonPressed);
}

void PlayerProfileManager::OnFirstTimeLaunch() { Show(true); }
void PlayerProfileManager::OnPlayerProfileButtonPressed() { Show(false); }
void PlayerProfileManager::OnPlayerProfileCloseButtonPressed() { Hide(); }

void PlayerProfileManager::OnPlayerProfileResetButtonPressed() {
    Stats::ClearPlayerProfile();
    PlayerProfile::ClearPlayerProfile();
    // The field shows the name the reset gave, so the overlay does not offer the old one again.
    playerNameField->SetText(PlayerProfile::playerName);
    AudioManager::instance->Play(AudioManager::instance->neutralSound);
    // Raised last, when both stores are cleared and the field is refilled.
    GameEvents::playerProfileReset.Invoke();
}

void PlayerProfileManager::OnEndEdit(const std::string& s) {
    // Only an empty string gets the default name; a name of spaces is kept as typed.
    PlayerProfile::playerName = s.empty() ? kv::Localization::Get("PROFILE.DEFAULT_NAME") : s;
    GameEvents::playerNameChanged.Invoke();
}

void PlayerProfileManager::Show(bool firstTime) {
    cg->SetAlpha(1);
    cg->SetBlocksRaycasts(true);
    headingText->SetText(kv::Localization::Get(firstTime ? "PROFILE.WELCOME_TITLE" : "PROFILE.UPDATE_TITLE"));
    subHeadingText->SetText(kv::Localization::Get(firstTime ? "PROFILE.WELCOME_SUBTITLE" : "PROFILE.UPDATE_SUBTITLE"));
    // This fills the field only; the profile's name is stored in OnEndEdit.
    playerNameField->SetText(firstTime ? kv::Localization::Get("PROFILE.DEFAULT_NAME") : PlayerProfile::playerName);
    // Either button may be left unset in the scene.
    if (startButton) startButton->SetActive(firstTime);
    if (resetButton) resetButton->SetActive(!firstTime);
}

void PlayerProfileManager::Hide() {
    cg->SetAlpha(0);
    cg->SetBlocksRaycasts(false);
    // Cleared on every close, not only after the welcome; later closes merely set it to false
    // again.
    PlayerProfile::firstTimeLaunch = false;
}
