// The free-play screen: a two-octave keyboard to play on, and a button per instrument to play it with.
#pragma once

namespace kv {
class Element;
}

// Adds "FreePlayPanel" to the root, hidden as the scene starts.
void BuildFreeKeyboardScreen(kv::Element& root);
