// The test selection pop-up over the menu: one button per level, open once the player has reached it.
#pragma once

namespace kv {
class Element;
}
class SampleLoadingGate;

// Adds "TestSelectPopup" to the root, hidden as the scene starts; its tests start through the gate.
void BuildTestSelectPopup(kv::Element& root, SampleLoadingGate& gate);
