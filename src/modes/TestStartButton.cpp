// A button that starts a level test: of its own level once the player has reached it, or of the player's level.
#include "modes/TestStartButton.h"

#include "core/GameEvents.h"
#include "core/PlayerProfile.h"
#include "host/runtime/Button.h"

// Turns a press into a request for the testing state and then for the test itself, or into a
// locked-level notice, with Locked() deciding both the outcome and the look of a fixed button.
TestStartButton::TestStartButton() {
    ListenIf([this] { return !dynamic; }, GameEvents::playerLevelChanged, &TestStartButton::OnPlayerLevelChanged);
}

void TestStartButton::Start() {
    if (!dynamic) SetEnabledState();
}

void TestStartButton::SetEnabledState() {
    if (!b) return;
    if (!lockMark) {
        b->SetInteractable(!Locked());
        return;
    }
    lockMark->SetActive(Locked());
    kv::ColorBlock colors = b->colors();
    // The unlocked colour comes from a fresh ColorBlock, because the button's own normalColor may
    // still hold the disabled colour from an earlier call.
    colors.normalColor = Locked() ? colors.disabledColor : kv::ColorBlock{}.normalColor;
    b->SetColors(colors);
}

// With testLevel 4, a player at level 3 is locked out and one at level 4 is not.
bool TestStartButton::Locked() const { return !dynamic && PlayerProfile::playerLevel < testLevel; }

void TestStartButton::ButtonPressed() {
    if (Locked()) {
        GameEvents::lockedLevelPressed.Invoke(testLevel);
        return;
    }
    GameEvents::modeButtonPressed.Invoke(GameManager::GameState::Testing);
    GameEvents::message_startTest.Invoke(dynamic ? PlayerProfile::playerLevel : testLevel);
}

void TestStartButton::OnPlayerLevelChanged() { SetEnabledState(); }
