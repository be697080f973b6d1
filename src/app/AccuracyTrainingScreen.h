// The accuracy training screen: the prompt, the replay button and the answer keyboard.
#pragma once

#include "app/SceneParts.h"
#include "app/ScreenRecord.h"

// Adds the screen's panel, hidden as the scene starts.
void BuildAccuracyTrainingScreen(SceneParts& parts, const ScreenRecord& screen);
