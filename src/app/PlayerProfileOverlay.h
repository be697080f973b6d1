// The profile overlay: the welcome on the first launch and the name change, with the guarded reset.
#pragma once

#include "app/SceneParts.h"
#include "app/ScreenRecord.h"

// The longest name, in characters: it fits the menu's profile box in the widest letters.
inline constexpr int kPlayerNameCharacterLimit = 12;

// Adds the overlay's panel, hidden as the scene starts; the input relay takes the close and the
// confirmed reset.
void BuildPlayerProfileOverlay(SceneParts& parts, const ScreenRecord& screen);
