// The end-of-test screen: the verdict, the per-note results, a retry or the next level, and the way back.
#pragma once

#include "app/SceneParts.h"
#include "app/ScreenRecord.h"

// Adds the screen's panel, hidden as the scene starts; its retry and next level start through the gate.
void BuildEndOfTestScreen(SceneParts& parts, const ScreenRecord& screen);
