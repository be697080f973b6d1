// A button that asks for a given screen or mode.
#include "core/ModeStartButton.h"

#include "core/GameEvents.h"

void ModeStartButton::ButtonPressed() { GameEvents::modeButtonPressed.Invoke(mode); }
