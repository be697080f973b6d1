// The question before the statistics are reset: what goes, what stays, and whether the answer history goes too.
#pragma once

#include "app/SceneParts.h"
#include "app/ScreenRecord.h"

void BuildStatsResetOverlay(SceneParts& parts, const ScreenRecord& screen);
