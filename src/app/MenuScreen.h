// The main menu: title, the player's level, the mode buttons and the tip line.
#pragma once

namespace kv {
class Element;
class Image;
}  // namespace kv

// Adds "MenuPanel" to the root, shown as the scene starts; `background` is the picture the menu
// turns orange during a test.
void BuildMenuScreen(kv::Element& root, kv::Image& background);
