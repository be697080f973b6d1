// The statistics screen: the four training figures, the results of the last test, the reset button.
#pragma once

#include "app/SceneParts.h"
#include "app/ScreenRecord.h"

// Adds the screen's panel; the reset's own overlay takes the reset button's click.
void BuildStatsScreen(SceneParts& parts, const ScreenRecord& screen);
