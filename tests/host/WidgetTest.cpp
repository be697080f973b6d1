// Controls: state tints, toggle notices, slider range and drag, text field editing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "host/runtime/Button.h"
#include "host/runtime/Gradient.h"
#include "host/runtime/InputField.h"
#include "host/runtime/PanelGroup.h"
#include "host/runtime/Slider.h"
#include "host/runtime/Toggle.h"

namespace {

using Kind = kv::PointerEvent::Kind;

// Checks the button, toggle, slider, text field and colour gradient through their public calls and
// through simulated pointer and text input. Raw input is followed by a run of Frames before the
// result is read, since the tests look at the state after a frame has handled it. Listeners push
// what they hear into vectors, so both the number and the order of notices can be compared. The
// text field tests share a fixture that owns one field and a list of ended edits. Colours are
// compared channel by channel with a small tolerance, because tints and blends are float products.
void ExpectColor(const kv::Color& actual, const kv::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6);
    EXPECT_NEAR(actual.g, expected.g, 1e-6);
    EXPECT_NEAR(actual.b, expected.b, 1e-6);
    EXPECT_NEAR(actual.a, expected.a, 1e-6);
}

class WidgetTest : public RuntimeFixture {};

TEST_F(WidgetTest, DrawColorIsOwnColourTimesTheStateTint) {
    auto& panel = root.AddChild<kv::PanelGroup>("Panel");
    auto& button = panel.AddChild<kv::Button>("Key");
    button.SetLayout(kv::RectLayout::Absolute(0, 0, 100, 100));
    const kv::Color own{0.5f, 1.0f, 0.8f, 0.6f};
    button.SetColor(own);
    kv::ColorBlock tints;
    tints.normalColor = {1, 1, 1, 1};
    tints.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    tints.disabledColor = {1, 1, 1, 0.5f};
    button.SetColors(tints);
    ExpectColor(button.DrawColor(), own);
    Pointer(Kind::Down, {50, 50});
    Frames();
    EXPECT_EQ(button.state(), kv::Selectable::State::Pressed);
    // The product is taken per channel: {0.5, 1, 0.8, 0.6} times {0.5, 0.5, 0.5, 1} gives {0.25,
    // 0.5, 0.4, 0.6}.
    ExpectColor(button.DrawColor(), own * tints.pressedColor);
    Pointer(Kind::Up, {50, 50});
    Frames();
    button.SetInteractable(false);
    ExpectColor(button.DrawColor(), own * tints.disabledColor);
    // The button's own flag goes back on first, so the Disabled state below can only come from the
    // panel above it.
    button.SetInteractable(true);
    panel.SetInteractable(false);
    EXPECT_EQ(button.state(), kv::Selectable::State::Disabled);
    ExpectColor(button.DrawColor(), own * tints.disabledColor);
}

TEST_F(WidgetTest, ToggleNotifiesOnChangesOnlyAndFlipsOnClick) {
    auto& toggle = root.AddChild<kv::Toggle>("Toggle");
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&heard](bool on) { heard.push_back(on); });
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    // The silent set leaves no entry, and neither does the repeated true above, so one notice
    // remains.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    // The toggle is off at this point, so the tap turns it on and adds a second true.
    Tap(toggle);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    toggle.SetInteractable(false);
    Tap(toggle);
    EXPECT_TRUE(toggle.isOn());
}

TEST_F(WidgetTest, SliderClampsRoundsAndNotifiesOnChange) {
    auto& slider = root.AddChild<kv::Slider>("Slider");
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&heard](float v) { heard.push_back(v); });
    slider.SetRange(1, 5);
    EXPECT_EQ(slider.value(), 1);  // brought into the new range
    struct Case {
        float set;
        bool whole;
        float expected;
    };
    // The cases share one slider, so each starts from the value the case before left. Going to
    // whole numbers happens at 1, which is whole already and causes no extra notice.
    for (const Case c :
         {Case{3.3f, false, 3.3f}, Case{7, false, 5}, Case{-2, false, 1}, Case{2.6f, true, 3}, Case{2.4f, true, 2}}) {
        slider.SetWholeNumbers(c.whole);
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.set;
    }
    // The first 1 comes from SetRange itself; then each case adds one entry, with 7 clamped to 5,
    // -2 to 1, 2.6 rounded to 3 and 2.4 to 2.
    EXPECT_EQ(heard, (std::vector<float>{1, 3.3f, 5, 1, 3, 2}));
    slider.SetValueWithoutNotify(4);
    EXPECT_EQ(heard.size(), 6u);
    // (4 - 1) / (5 - 1) = 0.75.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.75f);
}

TEST_F(WidgetTest, SliderFollowsAPressAndDragAlongItsRect) {
    auto& slider = root.AddChild<kv::Slider>("Slider");
    slider.SetLayout(kv::RectLayout::Absolute(100, 300, 200, 40));  // x 100..300
    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    // x 150 lies 50 of 200 units along the rect, a quarter of the range 0 to 10, which is 2.5
    // before rounding.
    Pointer(Kind::Down, {150, 320});
    Frames();
    EXPECT_EQ(slider.value(), 3);     // 2.5 rounds half away from zero
    Pointer(Kind::Move, {270, 700});  // the drag follows x even off the rect
    Frames();
    // (270 - 100) / 200 * 10 = 8.5, rounded to 9.
    EXPECT_EQ(slider.value(), 9);
    Pointer(Kind::Move, {900, 700});
    Frames();
    EXPECT_EQ(slider.value(), 10);
    Pointer(Kind::Up, {900, 700});
    // If the drag were still held, x 100 would pull the value down to 0.
    Pointer(Kind::Move, {100, 320});
    Frames();
    EXPECT_EQ(slider.value(), 10);  // released: moves no longer count
}

class InputFieldTest : public RuntimeFixture {
protected:
    void SetUp() override {
        field.SetLayout(kv::RectLayout::Absolute(0, 0, 400, 60));
        field.onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
    }
    void Text(kv::TextEvent::Kind kind, std::string text = {}) {
        runtime.QueueText(kv::TextEvent{kind, std::move(text)});
        Frames();
    }
    // Bound while the fixture is built, after the base class that holds root, so SetUp can already
    // use it.
    kv::InputField& field = root.AddChild<kv::InputField>("Name");
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, CharacterLimitCountsCodePoints) {
    field.SetCharacterLimit(4);
    struct Case {
        const char* before;
        const char* typed;
        const char* after;
    };
    // The limit is 4 code points, not bytes: "Zoë😀" takes 8 bytes in UTF-8 and still fits. Text
    // that is too long is cut at the limit, so "ab" takes two of the three typed letters.
    const Case cases[] = {
        {"", "abcdef", "abcd"},
        {"", "Zoë😀xy", "Zoë😀"},
        {"ab", "\xC3\xA9\xC3\xA9\xC3\xA9", "ab\xC3\xA9\xC3\xA9"},
        {"abcd", "e", "abcd"},
        {"", "a\nb", "ab"},
        // Line and paragraph separators, NEL, ESC, VT, tab and DEL are no part of a name.
        {"",
         "a\xE2\x80\xA8"
         "b\xE2\x80\xA9"
         "c",
         "abc"},
        {"",
         "\xC2\x85"
         "d\x1B"
         "e\x0B\t\x7F",
         "de"},
    };
    for (const Case& c : cases) {
        field.SetText(c.before);
        field.InsertText(c.typed);
        EXPECT_EQ(field.text(), c.after) << c.typed;
    }
    field.SetText("Ünïcødé");
    EXPECT_EQ(field.text(), "Ünïc");
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCodePoints) {
    field.SetText("Zoë😀");
    // The fifth step presses Backspace on an empty field, which stays empty.
    const char* expected[] = {"Zoë", "Zo", "Z", "", ""};
    for (const char* e : expected) {
        field.Backspace();
        EXPECT_EQ(field.text(), e);
    }
}

TEST_F(InputFieldTest, TapFocusesTypingEditsAndEnterEnds) {
    Tap(field);
    ASSERT_TRUE(field.isFocused());
    EXPECT_EQ(runtime.FocusedInputField(), &field);
    Text(kv::TextEvent::Kind::Text, "Anna");
    Text(kv::TextEvent::Kind::Backspace);
    Text(kv::TextEvent::Kind::Text, "e");
    EXPECT_TRUE(ended.empty());
    Text(kv::TextEvent::Kind::Enter);
    EXPECT_EQ(ended, (std::vector<std::string>{"Anne"}));
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(runtime.FocusedInputField(), nullptr);
    // No field has the focus after Enter, so this text must reach nobody.
    Text(kv::TextEvent::Kind::Text, "ignored");
    EXPECT_EQ(field.text(), "Anne");
}

TEST_F(InputFieldTest, FocusAndTypingStayInTheFieldsOwnRuntime) {
    kv::Runtime newer;  // now the current runtime
    // The field belongs to the fixture's runtime. Focus looked up through the current runtime
    // would land in the newer one, so both are checked.
    Tap(field);
    EXPECT_EQ(runtime.FocusedInputField(), &field);
    EXPECT_EQ(newer.FocusedInputField(), nullptr);
    Text(kv::TextEvent::Kind::Text, "Anna");
    Text(kv::TextEvent::Kind::Enter);
    EXPECT_EQ(ended, (std::vector<std::string>{"Anna"}));
    EXPECT_EQ(runtime.FocusedInputField(), nullptr);
}

TEST_F(InputFieldTest, PressElsewhereOrLostFocusEndsTheEdit) {
    auto& background = root.AddChild<kv::Image>("Background");
    // Covers y 100 to 800, below the field's 0 to 60, so a tap on its centre misses the field.
    background.SetLayout(kv::RectLayout::Absolute(0, 100, 400, 700));
    Tap(field);
    Tap(background.WorldRect().Center());
    EXPECT_EQ(ended.size(), 1u);
    Tap(field);
    Text(kv::TextEvent::Kind::FocusLost);
    EXPECT_EQ(ended.size(), 2u);
    // A press on nothing at all also ends it.
    background.SetActive(false);
    Tap(field);
    Tap({200, 500});
    EXPECT_EQ(ended.size(), 3u);
}

TEST(GradientTest, EvaluateBlendsColourAndAlphaKeysSeparately) {
    // The colour keys are given out of order, with 0.5 last, yet blending must follow their times.
    const kv::Gradient gradient(
        {{kv::Color{1, 0, 0, 1}, 0.0f}, {kv::Color{0, 0, 1, 1}, 1.0f}, {kv::Color{0, 1, 0, 1}, 0.5f}},
        {{0.2f, 0.0f}, {1.0f, 0.8f}});
    struct Case {
        float t;
        kv::Color expected;
    };
    // At 0.25 the colour is halfway from red to green, and alpha is 0.2 + 0.8 * 0.25 / 0.8 = 0.45.
    // At 0.9 the colour is four fifths of the way from green to blue, while alpha has passed its
    // last key and stays 1. Times before the first or after the last key take that key's value.
    for (const Case c : {Case{-1, {1, 0, 0, 0.2f}}, Case{0, {1, 0, 0, 0.2f}}, Case{0.25f, {0.5f, 0.5f, 0, 0.45f}},
                         Case{0.5f, {0, 1, 0, 0.7f}}, Case{0.9f, {0, 0.2f, 0.8f, 1}}, Case{2, {0, 0, 1, 1}}}) {
        SCOPED_TRACE(c.t);
        ExpectColor(gradient.Evaluate(c.t), c.expected);
    }
    // A gradient without keys gives opaque white.
    ExpectColor(kv::Gradient{}.Evaluate(0.3f), {1, 1, 1, 1});
}

}  // namespace
