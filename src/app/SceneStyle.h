// The app's look shared by every screen: colours, type sizes, and helpers that build common elements.
#pragma once

#include <string>

#include "host/Button.h"
#include "host/Color.h"
#include "host/Element.h"
#include "host/Image.h"
#include "host/Label.h"
#include "host/PanelGroup.h"

namespace style {

// One sans-serif font in four sizes.
constexpr float kTitleSize = 40;
constexpr float kHeadingSize = 30;
constexpr float kBodySize = 22;
constexpr float kSmallSize = 16;

constexpr kv::Color kText{1, 1, 1, 1};
constexpr kv::Color kSoftText{1, 1, 1, 0.8f};
constexpr kv::Color kClear{1, 1, 1, 0};
// Translucent white surfaces over the background, from faint to strong.
constexpr kv::Color kSurfaceFaint{1, 1, 1, 0.08f};
constexpr kv::Color kSurface{1, 1, 1, 0.16f};
constexpr kv::Color kSurfaceStrong{1, 1, 1, 0.24f};
constexpr kv::Color kBarFill = kv::Color::FromBytes(120, 220, 255);

// The smallest side of anything the player presses.
constexpr float kTouchTarget = 48;

constexpr const char* kBlueBackground = "backgrounds/blue.svg";
constexpr const char* kOrangeBackground = "backgrounds/orange.svg";

// A panel that shows nothing itself, filling the canvas; shown or hidden as a whole.
kv::PanelGroup& AddScreenPanel(kv::Element& parent, const std::string& name, bool shown);
// A label in the app's font, white, centred.
kv::Label& AddLabel(kv::Element& parent, const std::string& name, const kv::RectLayout& layout, float size,
                    bool bold = false);
// A label whose text is the localized text of `key`, filled in once the table is loaded.
kv::Label& AddLocalizedLabel(kv::Element& parent, const std::string& name, const kv::RectLayout& layout,
                             const std::string& key, float size, bool bold = false);
// A white line icon that takes no presses itself (a press on it goes to the control beneath).
kv::Image& AddIcon(kv::Element& parent, const std::string& name, const kv::RectLayout& layout,
                   const std::string& sprite);
// A rounded translucent button.
kv::Button& AddButton(kv::Element& parent, const std::string& name, const kv::RectLayout& layout,
                      const kv::Color& color, float cornerRadius);
// A round button of the given diameter at x, y of its parent, showing one icon.
kv::Button& AddIconButton(kv::Element& parent, const std::string& name, float x, float y, float diameter,
                          const std::string& sprite);

}  // namespace style
