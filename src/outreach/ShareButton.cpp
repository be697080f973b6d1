// The button that shares the most recent test's result.
#include "outreach/ShareButton.h"

#include "core/GameEvents.h"

void ShareButton::ButtonPressed() { GameEvents::shareButtonPressed.Invoke(); }
