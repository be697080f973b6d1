// The rating prompt's overlay, shown over the end-of-test screen now and then after a level-up.
#pragma once

#include "app/SceneParts.h"
#include "app/ScreenRecord.h"

// Adds the prompt's panel, hidden as the scene starts, with its three answers.
void BuildRatingPopup(SceneParts& parts, const ScreenRecord& screen);
