// The free-play screen: a two-octave keyboard to play on, and a button per instrument to play it with.
#pragma once

namespace kv {
class Element;
}
class SampleLoadingGate;

// Adds "FreePlayPanel" to the root, hidden as the scene starts; an instrument chosen is played once
// its samples are in, through the gate.
void BuildFreeKeyboardScreen(kv::Element& root, SampleLoadingGate& gate);
