// The app's look shared by every screen: colours, type sizes, and helpers that build common elements.
#pragma once

#include <string>
#include <vector>

#include "host/runtime/Button.h"
#include "host/runtime/Color.h"
#include "host/runtime/Element.h"
#include "host/runtime/Image.h"
#include "host/runtime/Label.h"
#include "host/runtime/PanelGroup.h"
#include "screens/FadeMode.h"

namespace style {

// One sans-serif font in four sizes, in points.
constexpr float kTitleSize = 40;    // the app's name on the menu
constexpr float kHeadingSize = 30;  // a screen's main line: the question, a tutorial's heading
constexpr float kBodySize = 22;     // buttons, the level, tutorial texts
constexpr float kSmallSize = 16;    // secondary lines: subtitle, tips, key names, progress

constexpr kv::Color kText{1, 1, 1, 1};         // text, opaque white
constexpr kv::Color kSoftText{1, 1, 1, 0.8f};  // secondary text, white at 80 % opacity
constexpr kv::Color kClear{1, 1, 1, 0};        // panels that draw nothing themselves
// Translucent white surfaces over the background, from faint to strong.
constexpr kv::Color kSurfaceFaint{1, 1, 1, 0.08f};     // badges and the tip line, 8 % white
constexpr kv::Color kSurface{1, 1, 1, 0.16f};          // buttons and the progress track, 16 % white
constexpr kv::Color kSurfaceStrong{1, 1, 1, 0.24f};    // a button over a picture (tutorial), 24 % white
constexpr kv::Color kDim{0.02f, 0.04f, 0.16f, 0.94f};  // the veil behind an overlay's question, deep blue, 94 %
constexpr kv::Color kVeil{0.02f, 0.04f, 0.16f, 1};     // the same deep blue, opaque: an overlay hiding the screen
constexpr kv::Color kBarFill = kv::Color::FromBytes(120, 220, 255);  // the progress bar, light blue
// Popups over a screen.
constexpr kv::Color kOverlayDim{0, 0, 0, 0.6f};                     // the screen behind a popup, 60 % black
constexpr kv::Color kCard = kv::Color::FromBytes(24, 44, 118);      // a popup's card, deep blue, opaque
constexpr kv::Color kPrimary = kv::Color::FromBytes(255, 150, 40);  // a popup's main answer, orange
// Text on that orange: white on it is 2.2:1, this deep navy 8.3:1 (WCAG AA asks 4.5:1, 3:1 when large).
constexpr kv::Color kOnPrimary = kv::Color::FromBytes(20, 24, 56);

// Piano keys that read as a piano: ivory and ebony, opaque; answers light up, each with its mark.
// Right is light and wrong is dark, so that the two differ in lightness too (protanopia and
// deuteranopia see both as olive; tools/colour_vision.py shows them so).
constexpr kv::Color kWhiteKey = kv::Color::FromBytes(244, 246, 252);    // a white key at rest, ivory
constexpr kv::Color kBlackKey = kv::Color::FromBytes(24, 26, 40);       // a black key at rest, near black
constexpr kv::Color kWhiteKeyName = kv::Color::FromBytes(52, 60, 96);   // a white key's name, slate
constexpr kv::Color kPressedKey = kv::Color::FromBytes(150, 160, 190);  // free play's flash of a pressed key, grey blue
constexpr kv::Color kRightKey = kv::Color::FromBytes(94, 224, 138);     // a right answer's key, light green
constexpr kv::Color kWrongKey = kv::Color::FromBytes(179, 21, 42);      // a wrong answer's key, deep red
constexpr kv::Color kMarkOnRight = kv::Color::FromBytes(10, 40, 24);    // the check on a right key, near black
constexpr kv::Color kMarkOnWrong{1, 1, 1, 1};                           // the cross on a wrong key, white
constexpr const char* kRightMark = "icons/check.svg";                   // the mark of a right answer's key
constexpr const char* kWrongMark = "icons/cross.svg";                   // the mark of a wrong answer's key

constexpr float kScreenFadeSeconds = 0.15f;  // a screen's fade in or out, in seconds
constexpr float kTouchTarget = 48;           // the smallest side of anything the player presses, in points
constexpr float kButtonRadius = 24;          // corner radius of wide buttons, in points
constexpr float kPanelRadius = 20;           // corner radius of text panels such as the tip line, in points
constexpr float kIconInsetShare = 0.22f;     // a round button's margin around its icon, as a share of its diameter

constexpr const char* kBlueBackground = "backgrounds/blue.svg";      // the menu's background picture
constexpr const char* kOrangeBackground = "backgrounds/orange.svg";  // the background during a test
// An instrument button: a rounded frame with a faint fill, tinted to show whether it is chosen.
constexpr const char* kInstrumentFrame = "buttons/instrument.svg";
// An instrument's name inside its frame: a size below the small one, so that "Saxophone" and
// "Accordion" stay clear of the frame's 3-point stroke, and the name's inset from the frame's sides.
constexpr float kInstrumentNameSize = 14;  // in points
constexpr float kInstrumentNameInset = 8;  // in points

// A panel that shows nothing itself, filling the canvas; shown or hidden as a whole. Its surface
// takes no presses: a press between its controls reaches whatever lies beneath, or nothing.
kv::PanelGroup& AddScreenPanel(kv::Element& parent, const std::string& name, bool shown);
// A screen panel whose surface catches every press that no control inside it takes, so that
// nothing beneath it can be pressed while it is shown (an overlay, a popup).
kv::PanelGroup& AddBlockingPanel(kv::Element& parent, const std::string& name, bool shown);
// Shows the panel in the given states and hides it in all others, each time by a short fade.
FadeMode& ShowIn(kv::PanelGroup& panel, std::vector<GameManager::GameState> states);
// A plain rounded rectangle that only draws: presses on it go to what lies beneath.
kv::Image& AddSurface(kv::Element& parent, const std::string& name, const kv::Color& color, float cornerRadius);
// A label in the app's font, white, centred.
kv::Label& AddLabel(kv::Element& parent, const std::string& name, float size, bool bold = false);
// A label whose text is the localized text of `key`, filled in once the table is loaded.
kv::Label& AddLocalizedLabel(kv::Element& parent, const std::string& name, const std::string& key, float size,
                             bool bold = false);
// A white line icon that takes no presses itself (a press on it goes to the control beneath).
kv::Image& AddIcon(kv::Element& parent, const std::string& name, const std::string& sprite);
// A rounded translucent button.
kv::Button& AddButton(kv::Element& parent, const std::string& name, const kv::Color& color, float cornerRadius);
// The colour of text on a button's face: deep navy on the orange of a main answer, else white.
kv::Color TextOn(const kv::Color& face);
// A rounded translucent button whose whole face is the localized text of `key`, in bold.
kv::Button& AddTextButton(kv::Element& parent, const std::string& name, const kv::Color& color, const std::string& key);
// A round button of the given diameter in points, showing one icon; its rect comes from the screen's
// table, as a box of that diameter.
kv::Button& AddIconButton(kv::Element& parent, const std::string& name, float diameter, const std::string& sprite);

}  // namespace style
