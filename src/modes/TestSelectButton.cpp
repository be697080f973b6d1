// The button that opens the test selection pop-up.
#include "modes/TestSelectButton.h"

#include "core/GameEvents.h"

void TestSelectButton::ButtonPressed() { GameEvents::testSelectButtonPressed.Invoke(); }
