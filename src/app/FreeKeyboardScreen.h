// The free-play screen: a two-octave keyboard to play on, and a button per instrument to play it with.
#pragma once

#include "app/SceneParts.h"
#include "app/ScreenRecord.h"

// Adds the screen's panel, hidden as the scene starts; an instrument chosen is played once its
// samples are in, through the gate.
void BuildFreeKeyboardScreen(SceneParts& parts, const ScreenRecord& screen);
