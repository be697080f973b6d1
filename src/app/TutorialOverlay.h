// The tutorial overlay that every exercise mode shows on its first entry.
#pragma once

#include "app/SceneParts.h"
#include "app/ScreenRecord.h"

// Adds the overlay's panel, on top of every screen and hidden as the scene starts.
void BuildTutorialOverlay(SceneParts& parts, const ScreenRecord& screen);
