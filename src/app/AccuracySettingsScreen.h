// The accuracy settings screen: notes per question, pause, two switches, the notes and the instruments asked.
#pragma once

#include "app/SceneParts.h"
#include "app/ScreenRecord.h"

// Adds the screen's panel, hidden as the scene starts; an instrument switched on sounds once its
// samples are in, through the gate.
void BuildAccuracySettingsScreen(SceneParts& parts, const ScreenRecord& screen);
