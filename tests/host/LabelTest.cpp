// Label colour markup: runs of text in one colour, and the plain text without tags.
#include <gtest/gtest.h>

#include <vector>

#include "host/runtime/Label.h"

namespace {

struct Expected {
    const char* text;
    kv::Color color;
};

const kv::Color kWhite{1, 1, 1, 1};
// The fourth byte is the alpha: 0x66 is 102, and 102 / 255 gives 0.4.
const kv::Color kGreen66 = kv::Color::FromBytes(0, 255, 0, 0x66);
const kv::Color kRed = kv::Color::FromBytes(255, 0, 0);

TEST(LabelTest, MarkupSplitsTheTextIntoColouredRuns) {
    struct Case {
        const char* markup;
        std::vector<Expected> runs;
    };
    // A closing tag returns to the colour around it, so "c" in the nested row is red again and "d"
    // white. An empty pair gives no run at all. A tag without its partner, or with a colour that
    // is not in the accepted hex form, stays in the text as written.
    const Case cases[] = {
        {"plain", {{"plain", kWhite}}},
        {"C  <color=#00ff0066>E</color>  G", {{"C  ", kWhite}, {"E", kGreen66}, {"  G", kWhite}}},
        {"<color=#FF0000>red</color>", {{"red", kRed}}},
        {"<color=#ff0000>a<color=#00ff0066>b</color>c</color>d",
         {{"a", kRed}, {"b", kGreen66}, {"c", kRed}, {"d", kWhite}}},
        {"<color=#00ff0066></color>", {}},
        {"x</color>y", {{"x</color>y", kWhite}}},
        {"<color=#00ff0066>open", {{"<color=#00ff0066>open", kWhite}}},
        {"<color=green>g</color>", {{"<color=green>g</color>", kWhite}}},
        {"<color=#12345>g</color>", {{"<color=#12345>g</color>", kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        kv::Label label("L");
        label.SetText(c.markup);
        const auto runs = label.Runs();
        // This has to stop the test on a mismatch, because the loop below indexes both lists by
        // the same count.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(runs[i].color.Hex(), c.runs[i].color.Hex());
        }
    }
}

TEST(LabelTest, PlainTextDropsTheTagsAndTagsFadeWithTheLabel) {
    kv::Label label("L");
    label.SetText("A  <color=#ff000066>B</color>  C");
    EXPECT_EQ(label.PlainText(), "A  B  C");
    label.SetColor({1, 1, 1, 0.5f});
    const auto runs = label.Runs();
    ASSERT_EQ(runs.size(), 3u);
    // The tag's alpha is multiplied by the label's: 0.4 times 0.5 gives 0.2.
    EXPECT_NEAR(runs[1].color.a, 0x66 / 255.0f * 0.5f, 1e-6);
}

}  // namespace
