// The test selection pop-up over the menu: one button per level, open once the player has reached it.
#pragma once

namespace kv {
class Element;
}

// Adds "TestSelectPopup" to the root, hidden as the scene starts.
void BuildTestSelectPopup(kv::Element& root);
