// The contrast of each text on view against what the renderer draws behind it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/runtime/Runtime.h"

struct TextContrast {
    std::string path;
    std::string text;  // without markup
    float points = 0;
    bool bold = false;
    double ratio = 0;   // the lowest over the pixels the text covers
    double needed = 0;  // WCAG AA for its size
};

// Draws the scene off-screen at one pixel a point with its texts and without them: the pixels that
// change inside a text's rect when it is blanked are the ones it covers, and the picture without
// texts holds what lies behind them, the translucent layers composited over the background by the
// renderer itself.
// Each text's colour (a mark's own colour, its panels' fade) is composited over those pixels; a
// mark drawn as a chip puts the label's colour over the chip's. Labels and the name field count, in
// the tree's order; a text under an overlay (which takes the presses at its centre) is not on view.
std::vector<TextContrast> MeasureTextContrast(kv::Runtime& runtime, const std::filesystem::path& assets);
