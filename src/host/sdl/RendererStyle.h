// The renderer's own look: the backdrop, the splash and how the controls are drawn in their rects.
#pragma once

#include "host/runtime/Color.h"

namespace kv {

// Sizes are canvas points unless a field says pixels (of the target) or a ratio.
struct RendererStyle {
    // Backdrop, outside the canvas (letterbox bars) and behind the splash: the deep blue of the menu.
    Color backdropTop = Color::FromBytes(38, 78, 178);    // top of the splash's vertical gradient
    Color backdropBottom = Color::FromBytes(14, 28, 84);  // its bottom, and the letterbox bars

    // Splash: the app's name in one line across the canvas.
    const char* splashTitle = "Keyvora";  // the text shown
    float splashTitleSize = 56;           // font size, points
    bool splashTitleBold = true;          // drawn in the bold face
    Color splashTitleColor{1, 1, 1, 1};   // text colour
    float splashTitleCenterY = 0.4f;      // the title box's centre, as a ratio of the canvas height
    float splashTitleBoxHeight = 100;     // height of the box the title is centred in, points

    // Fonts, in the assets' fonts folder.
    const char* regularFont = "Inter-Regular.otf";  // the face of ordinary text
    const char* boldFont = "Inter-SemiBold.otf";    // the face of bold text
    // The faces that draw characters Inter lacks (other scripts, symbols), from DejaVu.
    const char* fallbackRegularFont = "DejaVuSans.ttf";
    const char* fallbackBoldFont = "DejaVuSans-Bold.ttf";

    // Rounded rectangles.
    float squareCornerPixels = 0.5f;  // a corner radius below this many pixels is drawn square

    // Toggles: a wide one is a switch with a sliding knob, else a check box.
    float switchMinAspect = 1.6f;             // width / height from which a toggle is a switch
    float switchKnobRatio = 0.76f;            // knob diameter as a ratio of the switch's height
    Color switchKnobOffColor{1, 1, 1, 0.9f};  // knob colour when off (on, it takes the check colour)
    float checkInsetRatio = 0.22f;            // inset of the filled mark, ratio of the box's shorter side
    float checkCornerRatio = 0.2f;            // the mark's corner radius, ratio of its shorter side

    // Sliders: a rounded track, filled up to the value, and a round knob at the value.
    float sliderTrackRatio = 0.22f;     // track thickness as a ratio of the slider's height
    float sliderTrackMinHeight = 4;     // least track thickness, points
    float sliderTrackAlpha = 0.35f;     // alpha of the unfilled track, times the slider's colour
    float sliderKnobRatio = 0.9f;       // knob diameter as a ratio of the slider's height
    float sliderKnobMaxSize = 36;       // largest knob diameter, points
    Color sliderKnobColor{1, 1, 1, 1};  // knob colour, its alpha times the slider's tint

    // Input fields: one line of text with side padding, and a caret after the text while focused.
    float fieldPaddingMax = 12;        // side padding of the text, points, at most...
    float fieldPaddingRatio = 0.125f;  // ...this ratio of the field's width
    float placeholderAlpha = 0.5f;     // alpha of the placeholder, times the text colour
    float caretHeightRatio = 1.15f;    // caret height as a ratio of the font size
    float caretWidthDivisor = 14;      // the caret is the font size over this wide, points...
    float caretMinWidthPixels = 2;     // ...and at least this many pixels
    float caretGapPixels = 1;          // gap between the text's end and the caret, pixels

    // Labels that draw colour marks as chips behind the marked text.
    float chipPaddingRatio = 0.2f;                 // the chip's side padding as a ratio of the line height
    Color selectionColor{0.47f, 0.86f, 1, 0.45f};  // behind selected text: light blue at 45 %
};

}  // namespace kv
