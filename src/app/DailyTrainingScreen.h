// The daily training screen: the prompt, the replay button in its response ring, the set and the keyboard.
#pragma once

#include "app/SceneParts.h"
#include "app/ScreenRecord.h"

// Adds the screen's panel, hidden as the scene starts, with the session's summary hidden on it.
void BuildDailyTrainingScreen(SceneParts& parts, const ScreenRecord& screen);
