// The speed training screen: the prompt, the row of past, current and coming notes, and the tap area.
#pragma once

#include "app/SceneParts.h"
#include "app/ScreenRecord.h"

// Adds the screen's panel, hidden as the scene starts.
void BuildSpeedTrainingScreen(SceneParts& parts, const ScreenRecord& screen);
