// The share button that the end-of-test and statistics screens place with their results.
#pragma once

namespace kv {
class Button;
class Element;
}  // namespace kv

// The button's diameter in points, for the screen's layout table.
inline constexpr float kShareButtonDiameter = 56;

// Adds "ShareButton" to `parent`: a round button with the share icon that shares the most recent
// test's result. The screen places it by its own table, as a box of kShareButtonDiameter.
kv::Button& AddShareButton(kv::Element& parent);
