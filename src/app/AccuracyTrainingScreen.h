// The accuracy training screen: the prompt, the replay button and the answer keyboard.
#pragma once

namespace kv {
class Element;
}

// Adds "AccuracyTrainingPanel" to the root, hidden as the scene starts.
void BuildAccuracyTrainingScreen(kv::Element& root);
