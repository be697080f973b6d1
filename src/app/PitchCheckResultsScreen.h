// The pitch check's results screen.
#pragma once

#include "app/SceneParts.h"
#include "app/ScreenRecord.h"

void BuildPitchCheckResultsScreen(SceneParts& parts, const ScreenRecord& screen);
