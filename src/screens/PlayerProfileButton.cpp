// The button that opens the profile overlay.
#include "screens/PlayerProfileButton.h"

#include "core/GameEvents.h"

void PlayerProfileButton::ButtonPressed() { GameEvents::playerProfileButtonPressed.Invoke(); }
