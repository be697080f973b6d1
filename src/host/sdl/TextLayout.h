// Breaks a label's coloured runs into lines that fit a width, and places the coloured pieces.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/runtime/Label.h"

namespace kv {

struct TextLayout {
    struct Segment {
        std::string text;
        Color color;
        int x = 0;  // from the line's start, in the measure's units
        int width = 0;
    };
    struct Line {
        std::vector<Segment> segments;
        int width = 0;
    };

    std::vector<Line> lines;

    // Words wrap at spaces when `wrap` is set and a line would pass `maxWidth`; a word wider than
    // the line stands alone on its line. "\n" always breaks. A wrapped paragraph never ends with
    // one word alone on its last line when the word before it fits there too. `measure` gives a
    // text's width.
    static TextLayout Build(const std::vector<Label::Run>& runs, int maxWidth, bool wrap,
                            const std::function<int(const std::string&)>& measure);
};

}  // namespace kv
