// The input router on its own: presses over a bare element tree, with no runtime and no components.
#include <gtest/gtest.h>

#include "host/Button.h"
#include "host/Element.h"
#include "host/Input.h"
#include "host/InputRouter.h"
#include "host/Runtime.h"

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
        router.ProcessQueued();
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

}  // namespace
