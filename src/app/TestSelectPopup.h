// The test selection pop-up over the menu: one button per level, open once the player has reached it.
#pragma once

#include "app/SceneParts.h"
#include "app/ScreenRecord.h"

// Adds the pop-up's panel, hidden as the scene starts; its tests start through the gate.
void BuildTestSelectPopup(SceneParts& parts, const ScreenRecord& screen);
