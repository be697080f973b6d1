// The pitch check's screen: the prompt and the answer keyboard, with no replay button.
#pragma once

#include "app/SceneParts.h"
#include "app/ScreenRecord.h"

void BuildPitchCheckScreen(SceneParts& parts, const ScreenRecord& screen);
