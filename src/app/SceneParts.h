// What each screen's builder may use of the scene built before it.
#pragma once

namespace kv {
class Element;
class Image;
}  // namespace kv
class InputManager;
class SampleLoadingGate;

struct SceneParts {
    kv::Element& root;
    // The background picture, which the menu's tilt moves.
    kv::Image& background;
    // Every start that will sound goes through it.
    SampleLoadingGate& gate;
    // The relay of the buttons that have no component of their own.
    InputManager& input;
};
