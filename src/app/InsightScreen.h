// The insight overlay, opened from the statistics screen: the confusion grid and each pitch's bars over a chosen span.
#pragma once

#include "app/SceneParts.h"
#include "app/ScreenRecord.h"

// Adds the overlay's panel, hidden as the scene starts.
void BuildInsightScreen(SceneParts& parts, const ScreenRecord& screen);
