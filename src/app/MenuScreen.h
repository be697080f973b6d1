// The main menu: title, the player's level, the mode buttons and the tip line.
#pragma once

#include "app/SceneParts.h"
#include "app/ScreenRecord.h"

// Adds the menu's panel, shown as the scene starts; the background is the picture the menu turns
// orange during a test. Its buttons start their modes through the gate.
void BuildMenuScreen(SceneParts& parts, const ScreenRecord& screen);
