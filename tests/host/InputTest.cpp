// Presses as on a touch screen: hit testing through panels, clicks, the input gate, Input queries, keys.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "host/runtime/Button.h"
#include "host/runtime/Input.h"
#include "host/runtime/InputField.h"
#include "host/runtime/Label.h"
#include "host/runtime/PanelGroup.h"
#include "host/runtime/TouchDispatcher.h"
#include "host/runtime/TouchInputModule.h"

namespace {

using Kind = kv::PointerEvent::Kind;

// A full-screen menu with a button, and a pop-up panel with its own button over part of it.
class InputTest : public RuntimeFixture {
protected:
    // A child's rectangle is relative to its parent: the pop-up starts at y 150 and its button 200
    // below that, so the button lies at y 350. The pop-up is added after the menu and therefore
    // lies above it. It covers the lower half of the menu button, y 150..200, and leaves y
    // 100..150 free. The points (200, 120) and (200, 170) in the tests below depend on this split,
    // so moving either rectangle changes what they mean.
    void SetUp() override {
        menu.SetLayout(kv::RectLayout::Stretch());
        menuButton.SetLayout(kv::RectLayout::Absolute(100, 100, 200, 100));  // 100..300 x 100..200
        menuButton.onClick.AddListener([this] { ++menuClicks; });
        // Inset by 10 on each side, the icon covers 110..290 x 110..190. That leaves a rim where a
        // press meets the button itself, such as (105, 105).
        icon.SetLayout(kv::RectLayout::Stretch(10, 10, 10, 10));
        popup.SetLayout(kv::RectLayout::Absolute(0, 150, 400, 300));         // covers y 150..450
        popupButton.SetLayout(kv::RectLayout::Absolute(100, 200, 200, 60));  // y 350..410
        popupButton.onClick.AddListener([this] { ++popupClicks; });
        // Added last, the caption lies on top of the menu at y 0..40, so a hit there shows whether
        // labels are passed over.
        caption.SetLayout(kv::RectLayout::Absolute(0, 0, 400, 40));
    }
    kv::PanelGroup& menu = root.AddChild<kv::PanelGroup>("Menu");
    kv::Button& menuButton = menu.AddChild<kv::Button>("Play");
    kv::Image& icon = menuButton.AddChild<kv::Image>("Icon");
    kv::PanelGroup& popup = root.AddChild<kv::PanelGroup>("Popup");
    kv::Button& popupButton = popup.AddChild<kv::Button>("Close");
    kv::Label& caption = root.AddChild<kv::Label>("Caption");
    int menuClicks = 0;
    int popupClicks = 0;
};

// The result is the top-most element under the point, not the control that would react: over the
// icon it is the icon, though a click there belongs to the button.
TEST_F(InputTest, HitTestFindsTheTopMostTargetAndPassesThroughNonBlockingPanels) {
    struct Case {
        const char* name;
        bool popupBlocks;
        kv::Point at;
        const kv::Element* expected;
    };
    // With blocking off, the pop-up drops out together with its children: (200, 380) lies on the
    // pop-up's button, yet the menu behind is hit.
    const Case cases[] = {
        {"button's child icon above the button", true, {200, 120}, &icon},
        {"button's edge outside the icon", true, {105, 105}, &menuButton},
        {"blocking panel's background over the button", true, {200, 170}, &popup},
        {"control inside the blocking panel", true, {200, 380}, &popupButton},
        {"non-blocking panel lets the button beneath be hit", false, {200, 170}, &icon},
        {"non-blocking panel's own controls are skipped", false, {200, 380}, &menu},
        {"labels are not targets", true, {200, 20}, &menu},
        {"outside the canvas", true, {500, 20}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popup.SetBlocksRaycasts(c.popupBlocks);
        EXPECT_EQ(runtime.HitTest(c.at), c.expected);
    }
}

// The point (200, 170) lies on the pop-up, the icon and the menu, so each hiding step uncovers the
// next layer. Hiding the button takes its child icon out as well, though the icon's own flag is
// untouched.
TEST_F(InputTest, HiddenElementsAreNotHit) {
    popup.SetActive(false);
    EXPECT_EQ(runtime.HitTest({200, 170}), &icon);
    menuButton.SetActive(false);
    EXPECT_EQ(runtime.HitTest({200, 170}), &menu);
}

TEST_F(InputTest, ClickNeedsPressAndReleaseOnTheSameControl) {
    struct Case {
        const char* name;
        kv::Point down, up;
        int clicks;
    };
    // In the last row both points lie within the button's own rectangle, y 100..200. The release
    // at y 170 still gives no click, because the pop-up covers the button from y 150 and the
    // release is judged by what is on top there.
    const Case cases[] = {
        {"press and release on it", {200, 120}, {210, 125}, 1},
        {"released elsewhere", {200, 120}, {200, 600}, 0},
        {"pressed elsewhere, released on it", {200, 600}, {200, 120}, 0},
        {"released where the blocking panel covers it", {200, 120}, {200, 170}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so the count has to start again at zero for each.
        menuClicks = 0;
        Pointer(Kind::Down, c.down);
        Frames();
        // A frame runs between press and release, which shows that the press alone gives no click
        // on a button with default settings.
        EXPECT_EQ(menuClicks, 0);
        Pointer(Kind::Up, c.up);
        Frames();
        EXPECT_EQ(menuClicks, c.clicks);
    }
}

TEST_F(InputTest, PressOnABlockingPanelBackgroundIsSwallowed) {
    Tap({200, 170});
    EXPECT_EQ(menuClicks, 0);
    // The same point is tapped again with only the flag changed, so the click that now arrives is
    // due to the flag and not to the position.
    popup.SetBlocksRaycasts(false);
    Tap({200, 170});
    EXPECT_EQ(menuClicks, 1);
}

TEST_F(InputTest, NonInteractableButtonOrPanelGivesNoClick) {
    // The pop-up covers part of the button. Left visible, it could swallow the tap, and the zero
    // counts would then prove nothing about the interactable flags.
    popup.SetActive(false);
    menuButton.SetInteractable(false);
    Tap(menuButton);
    EXPECT_EQ(menuClicks, 0);
    menuButton.SetInteractable(true);
    menu.SetInteractable(false);
    Tap(menuButton);
    EXPECT_EQ(menuClicks, 0);
    // The panel is switched back on so that the last part depends on the button's own flag alone.
    menu.SetInteractable(true);
    // Made non-interactable while held down: the release gives no click.
    Pointer(Kind::Down, {200, 120});
    Frames();
    menuButton.SetInteractable(false);
    Pointer(Kind::Up, {200, 120});
    Frames();
    EXPECT_EQ(menuClicks, 0);
}

TEST_F(InputTest, ClickHandlersRunInTheInputPhaseBeforeUpdate) {
    Tap(popupButton);
    EXPECT_EQ(popupClicks, 1);
    // A press and release queued for the same frame click in that frame.
    Pointer(Kind::Down, {200, 380});
    Pointer(Kind::Up, {200, 380});
    Frames();
    EXPECT_EQ(popupClicks, 2);
}

// The other click tests add neither component and their clicks arrive. It is a component that is
// present but disabled that closes the gate, and one enabled out of two is not enough to open it.
TEST_F(InputTest, GateHoldsPressesBackUntilDispatcherAndModuleAreOn) {
    auto& dispatcher = root.AddComponent<kv::TouchDispatcher>();
    auto& module = root.AddComponent<kv::TouchInputModule>();
    dispatcher.SetEnabled(false);
    module.SetEnabled(false);
    runtime.StartScene();
    EXPECT_FALSE(runtime.InputGateOpen());
    Tap(popupButton, 1);
    dispatcher.SetEnabled(true);
    Tap(popupButton, 1);
    EXPECT_EQ(popupClicks, 0);
    module.SetEnabled(true);
    EXPECT_TRUE(runtime.InputGateOpen());
    Tap(popupButton, 1);
    // The count is 1, not 3: the two taps made while the gate was closed are lost, not delivered
    // once it opens.
    EXPECT_EQ(popupClicks, 1);
}

TEST_F(InputTest, TouchesAreSeenByInputEvenWhileTheGateIsClosed) {
    auto& dispatcher = root.AddComponent<kv::TouchDispatcher>();
    dispatcher.SetEnabled(false);
    // Finger id 1 makes this a touch. The mouse test below passes no id and sees a touch count of
    // zero.
    Pointer(Kind::Down, {200, 380}, 1);
    Frames();
    ASSERT_EQ(kv::Input::touchCount(), 1);
    EXPECT_EQ(kv::Input::GetTouch(0).phase, kv::Touch::Phase::Began);
    EXPECT_EQ(kv::Input::GetTouch(0).fingerId, 1);
    EXPECT_TRUE(kv::Input::IsPointerOverUI(0));  // pointer 0 is the first touch without a mouse
    EXPECT_FALSE(kv::Input::GetMouseButtonDown(0));
    Frames();
    EXPECT_EQ(kv::Input::GetTouch(0).phase, kv::Touch::Phase::Stationary);
    Pointer(Kind::Up, {200, 380}, 1);
    Frames();
    EXPECT_EQ(kv::Input::GetTouch(0).phase, kv::Touch::Phase::Ended);
    // An ended touch stays listed for one frame so that code polling once a frame can see it, and
    // is gone in the next.
    Frames();
    EXPECT_EQ(kv::Input::touchCount(), 0);
    EXPECT_EQ(popupClicks, 0);
}

// The release is held over: the first frame reports Began and the second Ended, although both
// events were queued together. Code that polls once a frame would otherwise miss the touch or its
// beginning.
TEST_F(InputTest, TouchDownAndUpWithinOneFrameStillBeginsInThatFrame) {
    Pointer(Kind::Down, {5, 5}, 1);
    Pointer(Kind::Up, {5, 5}, 1);
    Frames();
    ASSERT_EQ(kv::Input::touchCount(), 1);
    EXPECT_EQ(kv::Input::GetTouch(0).phase, kv::Touch::Phase::Began);
    Frames();
    EXPECT_EQ(kv::Input::GetTouch(0).phase, kv::Touch::Phase::Ended);
}

TEST_F(InputTest, MouseButtonDownOnlyInTheFrameItWentDown) {
    // With both panels hidden, nothing at (200, 600) can be hit, so the pointer is over no UI.
    menu.SetActive(false);
    popup.SetActive(false);
    Pointer(Kind::Down, {200, 600});
    Frames();
    EXPECT_TRUE(kv::Input::GetMouseButtonDown(0));
    EXPECT_FALSE(kv::Input::GetMouseButtonDown(1));
    EXPECT_FALSE(kv::Input::IsPointerOverUI(0));
    EXPECT_EQ(kv::Input::touchCount(), 0);
    Frames();
    EXPECT_FALSE(kv::Input::GetMouseButtonDown(0));
}

// Key state per frame, as Input reports it: a quick tap is still seen, a held key goes down once.
TEST_F(InputTest, KeysGoDownOnceStayHeldAndComeUpInTheirOwnFrame) {
    using kv::Input;
    using kv::Key;
    auto key = [this](kv::KeyEvent::Kind kind, Key k) { runtime.QueueKey({kind, k}); };
    key(kv::KeyEvent::Kind::Down, Key::Space);
    key(kv::KeyEvent::Kind::Up, Key::Space);
    key(kv::KeyEvent::Kind::Down, Key::A);
    // Space was pressed and released before this frame, so its release is reported one frame
    // later, as with a quick touch. A has no release queued and stays held.
    Frames();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space)) << "down and up in one frame is still down in that frame";
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
    EXPECT_TRUE(Input::GetKeyDown(Key::A));
    EXPECT_FALSE(Input::GetKeyDown(Key::Enter));
    key(kv::KeyEvent::Kind::Down, Key::A);  // a repeat the host let through
    Frames();
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_FALSE(Input::GetKeyDown(Key::A)) << "a held key goes down once";
    EXPECT_TRUE(Input::GetKey(Key::A));
    key(kv::KeyEvent::Kind::Up, Key::A);
    Frames();
    EXPECT_TRUE(Input::GetKeyUp(Key::A));
    EXPECT_FALSE(Input::GetKey(Key::A));
    Frames();
    EXPECT_FALSE(Input::GetKeyUp(Key::A)) << "up only in its own frame";
}

TEST_F(InputTest, KeysReachNothingWhileAFieldIsEditedOrInputIsBlocked) {
    using kv::Input;
    using kv::Key;
    auto& field = root.AddChild<kv::InputField>("Name");
    // The field lies below the pop-up, which ends at y 450, and is added after the menu, so the
    // tap at y 730 reaches it and gives it focus.
    field.SetLayout(kv::RectLayout::Absolute(0, 700, 400, 60));
    Tap({200, 730});
    ASSERT_TRUE(field.isFocused());
    runtime.QueueKey({kv::KeyEvent::Kind::Down, Key::Space});
    Frames();
    EXPECT_FALSE(Input::GetKeyDown(Key::Space)) << "a key pressed while typing types";
    // Space is let go before the next part, so no held key is carried into it.
    runtime.QueueKey({kv::KeyEvent::Kind::Up, Key::Space});
    Frames();

    auto& dispatcher = root.AddComponent<kv::TouchDispatcher>();
    // Editing has to end first, or the focused field alone could explain why Enter is not seen.
    field.EndEdit();
    dispatcher.SetEnabled(false);
    runtime.QueueKey({kv::KeyEvent::Kind::Down, Key::Enter});
    Frames();
    EXPECT_FALSE(Input::GetKeyDown(Key::Enter)) << "the closed gate keeps keys out";
    dispatcher.SetEnabled(true);
    // No frame runs between opening the gate and this query. The press was recorded while the gate
    // was closed, and the gate is applied when Input is asked.
    EXPECT_TRUE(Input::GetKeyDown(Key::Enter));
}

}  // namespace
