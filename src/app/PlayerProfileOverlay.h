// The profile overlay: the welcome on the first launch and the name change, with the guarded reset.
#pragma once

#include "host/Element.h"

class InputManager;

// The longest name, in characters: it fits the menu's profile box in the widest letters.
inline constexpr int kPlayerNameCharacterLimit = 12;

// `input` relays the close and the confirmed reset.
void BuildPlayerProfileOverlay(kv::Element& root, InputManager& input);
