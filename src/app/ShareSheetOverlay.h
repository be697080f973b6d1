// The share sheet's overlay for a platform without a system one (a desktop): the text copied,
// where the picture lies, a way to its folder.
#pragma once

#include "app/SceneParts.h"
#include "app/ScreenRecord.h"

// Adds the overlay's panel, switched off as the scene starts, with its title, message and the
// "OpenFolder" and "Close" buttons; the platform's share sheet fills it, shows it and answers them.
void BuildShareSheetOverlay(SceneParts& parts, const ScreenRecord& screen);
