// The tutorial overlay that every exercise mode shows on its first entry.
#pragma once

namespace kv {
class Element;
}

// Adds "TutorialPanel" to the root, on top of every screen and hidden as the scene starts.
void BuildTutorialOverlay(kv::Element& root);
