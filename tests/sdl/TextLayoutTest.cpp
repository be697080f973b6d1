// Line breaking and colour segments of label text, measured at 10 units per byte.
#include <gtest/gtest.h>

#include "host/sdl/TextLayout.h"

namespace {

using kv::Color;
using kv::TextLayout;

// Checks how TextLayout::Build breaks coloured runs of text into lines and places the pieces. Each
// test passes Measure as the text measurer, so expected widths can be worked out by hand: "aaa
// bbb" is 7 bytes, or 70 units. Lines joins each line's segments into one string for comparing
// breaks, while the last two tests also read colours and positions from the segments.
int Measure(const std::string& text) { return static_cast<int>(text.size()) * 10; }

// A line without segments stays in the result as an empty string, so blank lines are compared too.
std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const auto& line : layout.lines) {
        std::string text;
        for (const auto& seg : line.segments) text += seg.text;
        lines.push_back(text);
    }
    return lines;
}

TEST(TextLayout, BreaksLinesAtSpacesNewlinesAndNeverInsideAWord) {
    struct Case {
        const char* text;
        int width;
        bool wrap;
        std::vector<std::string> lines;
    };
    // The limit is inclusive: "aaa bbb" is exactly 70. Spaces at a break are dropped, and a word
    // wider than the limit, such as "enormousword" at 120, gets a line of its own.
    const std::vector<Case> cases = {
        {"aaa bbb ccc dd", 70, true, {"aaa bbb", "ccc dd"}},
        {"aaa bbb ccc", 70, false, {"aaa bbb ccc"}},
        {"aaa   bbb", 50, true, {"aaa", "bbb"}},
        {"one\ntwo three", 200, true, {"one", "two three"}},
        {"a\n\nb", 200, true, {"a", "", "b"}},
        {"tiny enormousword end", 60, true, {"tiny", "enormousword", "end"}},
        {"", 100, true, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Lines(TextLayout::Build({{c.text, Color{}}}, c.width, c.wrap, Measure)), c.lines);
    }
}

// The last line of a wrapped paragraph keeps a word for company, as "The note was" / "A" would not.
TEST(TextLayout, AParagraphNeverEndsWithOneWordAloneWhenTheWordBeforeFits) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // In the first case, filling lines greedily would leave "ccc" alone, so "bbb" moves down to
    // join it. Only the last line is guarded: in the final case "d" moves down to "e" and leaves
    // "c" alone in the middle.
    const std::vector<Case> cases = {
        {"aaa bbb ccc", 70, {"aaa", "bbb ccc"}},
        {"Not quite. The note was A", 230, {"Not quite. The note", "was A"}},
        {"one two\nthree four five", 110, {"one two", "three", "four five"}},
        {"a bbbbbbbb cc", 100, {"a bbbbbbbb", "cc"}},         // "bbbbbbbb cc" would pass the width
        {"ab cd\nef", 30, {"ab", "cd", "ef"}},                // a paragraph of its own is no orphan
        {"solo enormousword", 60, {"solo", "enormousword"}},  // the two do not fit together
        {"a b c d e", 30, {"a b", "c", "d e"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Lines(TextLayout::Build({{c.text, Color{}}}, c.width, true, Measure)), c.lines);
    }
}

TEST(TextLayout, RunsBecomeSegmentsPlacedAfterWhatPrecedesThem) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    const auto layout = TextLayout::Build({{"ab ", red}, {"cd", green}, {" ef", red}}, 1000, true, Measure);
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& segs = layout.lines[0].segments;
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[1].text, "cd");
    EXPECT_EQ(segs[1].color, green);
    // "ab " takes 30 with its space, "cd" adds 20, and " ef" brings the width to 80.
    EXPECT_EQ(segs[1].x, 30);
    EXPECT_EQ(segs[2].x, 50);
    EXPECT_EQ(layout.lines[0].width, 80);
}

TEST(TextLayout, AWrappedWordTakesItsColourToTheNextLine) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    // The whole text needs 90 units, so it breaks where the runs meet. The space before the break
    // is dropped, and the next line starts at 0.
    const auto layout = TextLayout::Build({{"aaaa ", red}, {"bbbb", green}}, 60, true, Measure);
    ASSERT_EQ(Lines(layout), (std::vector<std::string>{"aaaa", "bbbb"}));
    EXPECT_EQ(layout.lines[1].segments[0].color, green);
    EXPECT_EQ(layout.lines[1].segments[0].x, 0);
}

}  // namespace
