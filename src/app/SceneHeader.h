// The header strip shared by the mode screens: back button, mode icon and title, level, progress bar.
#pragma once

namespace kv {
class Element;
}

// The strip's panel, and what Escape and Back press on the screens under it.
inline constexpr const char* kHeaderPanel = "HeaderPanel";
inline constexpr const char* kHeaderBackButton = "HeaderPanel/BackButton";

// Adds the strip to the root, hidden as the scene starts and shown on every screen of the screen
// table that has a header, with that screen's title and icon; its help button shows the
// tutorial of the screens that have one.
void BuildSceneHeader(kv::Element& root);
