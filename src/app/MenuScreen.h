// The main menu: title, the player's level, the mode buttons and the tip line.
#pragma once

namespace kv {
class Element;
class Image;
}  // namespace kv
class SampleLoadingGate;

// Adds "MenuPanel" to the root, shown as the scene starts; `background` is the picture the menu
// turns orange during a test. Its buttons start their modes through the gate.
void BuildMenuScreen(kv::Element& root, kv::Image& background, SampleLoadingGate& gate);
