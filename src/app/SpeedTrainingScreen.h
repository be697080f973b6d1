// The speed training screen: the prompt, the row of past, current and coming notes, and the tap area.
#pragma once

namespace kv {
class Element;
}

// Adds "SpeedTrainingPanel" to the root, hidden as the scene starts.
void BuildSpeedTrainingScreen(kv::Element& root);
