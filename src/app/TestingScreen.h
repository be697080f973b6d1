// The level test screen: the prompt, the replay button and the test keyboard.
#pragma once

#include <vector>

#include "app/SceneParts.h"
#include "app/ScreenRecord.h"
#include "music/TestArgs.h"

// The ten levels: entry n - 1 is level n.
std::vector<TestArgs> TestLevels();

// Adds the screen's panel, hidden as the scene starts.
void BuildTestingScreen(SceneParts& parts, const ScreenRecord& screen);
