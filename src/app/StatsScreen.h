// The statistics screen: the four training figures, the results of the last test, the reset button.
#pragma once

#include "host/Element.h"

class InputManager;

// `input` relays the reset button's click.
void BuildStatsScreen(kv::Element& root, InputManager& input);
