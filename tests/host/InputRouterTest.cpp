// The input router on its own: presses over a bare element tree, with no runtime and no components.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "host/runtime/Button.h"
#include "host/runtime/Element.h"
#include "host/runtime/Input.h"
#include "host/runtime/InputRouter.h"
#include "host/runtime/Runtime.h"

namespace {

using Kind = kv::PointerEvent::Kind;

class InputRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        button.SetLayout(kv::RectLayout::Absolute(100, 100, 200, 100));  // 100..300 x 100..200
        button.onClick.AddListener([this] { ++clicks; });
    }
    void Pointer(Kind kind, kv::Point at, int id = 1) {
        router.QueuePointer(kv::PointerEvent{kind, id, false, at});
        router.ProcessQueued(0);
    }
    kv::Element root{"Root"};
    kv::Button& button = root.AddChild<kv::Button>("Button");
    kv::InputRouter router{root};
    int clicks = 0;
};

TEST_F(InputRouterTest, PressAndReleaseOnAControlClickWithoutAnyGateOrRuntime) {
    ASSERT_FALSE(kv::Runtime::HasCurrent());
    EXPECT_TRUE(router.InputGateOpen());
    EXPECT_EQ(router.HitTest({150, 150}), &button);
    EXPECT_EQ(router.HitTest({50, 50}), nullptr);
    Pointer(Kind::Down, {150, 150});
    ASSERT_EQ(router.Pointers().size(), 1u);
    EXPECT_EQ(router.Pointers()[0].phase, kv::Touch::Phase::Began);
    EXPECT_EQ(button.state(), kv::Selectable::State::Pressed);
    Pointer(Kind::Up, {160, 150});
    EXPECT_EQ(clicks, 1);
    // Released elsewhere: no click.
    Pointer(Kind::Down, {150, 150});
    Pointer(Kind::Up, {50, 50});
    EXPECT_EQ(clicks, 1);
}

// A key that acts on press clicks once, as the finger lands: not again on the release, also when
// the finger slides off first; a press in the rest after a change of screen still reaches nothing.
TEST_F(InputRouterTest, AButtonThatActsOnPressClicksOnceOnTheDown) {
    button.SetActsOnPress(true);
    Pointer(Kind::Down, {150, 150});
    EXPECT_EQ(clicks, 1);
    Pointer(Kind::Up, {150, 150});
    EXPECT_EQ(clicks, 1);
    Pointer(Kind::Down, {150, 150});
    Pointer(Kind::Move, {50, 50});
    Pointer(Kind::Up, {50, 50});
    EXPECT_EQ(clicks, 2);
    router.Rest(0, 0.3);
    router.QueuePointer(kv::PointerEvent{Kind::Down, 1, false, {150, 150}}, 0.1);
    router.ProcessQueued(0.1);
    EXPECT_EQ(clicks, 2);
}

// After a change of screen a press reaches nothing until every pointer has been up for the rest's
// length, judged by the time each press happened, not by the frames delivered since.
TEST_F(InputRouterTest, TheRestAfterAChangeIsJudgedByThePressTime) {
    using Event = std::tuple<Kind, double, int>;  // what, when, which finger
    const struct {
        const char* what;
        std::vector<Event> events;  // after a rest of 0.3 s from time 10, delivered in one frame
        int clicks;
    } cases[] = {
        {"a press 0.5 s later, in the first frame since", {{Kind::Down, 10.5, 1}, {Kind::Up, 10.6, 1}}, 1},
        {"a press within the rest", {{Kind::Down, 10.2, 1}, {Kind::Up, 10.25, 1}}, 0},
        {"a press too soon after the release of one that fell in the rest",
         {{Kind::Down, 10.1, 1}, {Kind::Up, 10.2, 1}, {Kind::Down, 10.4, 1}, {Kind::Up, 10.45, 1}},
         0},
        {"a press once the one that fell in the rest has been up long enough",
         {{Kind::Down, 10.1, 1}, {Kind::Up, 10.2, 1}, {Kind::Down, 10.6, 1}, {Kind::Up, 10.7, 1}},
         1},
        {"a second finger while the first, down since the rest, is held",
         {{Kind::Down, 10.1, 1}, {Kind::Down, 11.0, 2}, {Kind::Up, 11.1, 2}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kv::InputRouter input{root};
        clicks = 0;
        input.Rest(10, 0.3);
        for (const auto& [kind, time, finger] : c.events)
            input.QueuePointer(kv::PointerEvent{kind, finger, false, {150, 150}}, time);
        input.ProcessQueued(12);
        EXPECT_EQ(clicks, c.clicks);
    }
}

}  // namespace
