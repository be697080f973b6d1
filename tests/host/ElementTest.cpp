// The element tree: paths, showing and hiding, layout on the canvas, rotation, scene revision, dump.
#include <gtest/gtest.h>

#include <sstream>

#include "RuntimeFixture.h"
#include "host/runtime/Button.h"
#include "host/runtime/Label.h"
#include "host/runtime/PanelGroup.h"
#include "host/runtime/Slider.h"
#include "host/runtime/Toggle.h"

namespace {

using kv::RectLayout;

// Builds small element trees under `root` and checks what they report: paths, visibility,
// rectangles, rotation, the scene revision and the text dump. The tests build straight on the
// fixture's `root` and `runtime`, and the expected rectangles rest on a canvas of 400 x 800.
class ElementTest : public RuntimeFixture {};

TEST_F(ElementTest, FindAndPathStartBelowTheRoot) {
    auto& menu = root.AddChild("Menu");
    auto& box = menu.AddChild("Box");
    auto& title = box.AddChild<kv::Label>("Title");
    menu.AddChild("Box");  // a second "Box": Find takes the first
    EXPECT_EQ(title.Path(), "Menu/Box/Title");
    EXPECT_EQ(root.Path(), "");
    EXPECT_EQ(root.Find("Menu/Box/Title"), &title);
    EXPECT_EQ(menu.Find("Box/Title"), &title);
    EXPECT_EQ(root.Find(title.Path()), &title);
    EXPECT_EQ(root.Find("Menu/Nope"), nullptr);
    // A path that goes on below a leaf gives null; the search does not settle for the deepest
    // match.
    EXPECT_EQ(root.Find("Menu/Box/Title/Deeper"), nullptr);
    EXPECT_EQ(menu.child(0), &box);
    EXPECT_EQ(menu.child(2), nullptr);
    EXPECT_EQ(menu.childCount(), 2u);
}

TEST_F(ElementTest, HidingAParentHidesEverythingBelow) {
    auto& panel = root.AddChild("Panel");
    auto& item = panel.AddChild("Item");
    panel.SetActive(false);
    // The panel's state is not written into the item: its own flag stays true, which is why
    // showing the panel again brings the item back.
    EXPECT_TRUE(item.activeSelf());
    EXPECT_FALSE(item.activeInHierarchy());
    panel.SetActive(true);
    EXPECT_TRUE(item.activeInHierarchy());
}

TEST_F(ElementTest, LayoutsPlaceRectsOnTheCanvas) {
    struct Case {
        const char* name;
        RectLayout outer, inner;
        kv::Rect expected;
    };
    // Stretch takes insets in the order left, top, right, bottom: 400 - 10 - 30 = 360 wide and 800
    // - 20 - 40 = 740 high. Centered puts its middle at a fraction of the parent: 0.5 * 400 - 50 =
    // 150 and 0.25 * 800 - 20 = 180. The offset is added last: 200 - 10 - 10 = 180.
    const Case cases[] = {
        {"stretch in stretch", RectLayout::Stretch(), RectLayout::Stretch(10, 20, 30, 40), {10, 20, 360, 740}},
        {"absolute in inset",
         RectLayout::Stretch(50, 100, 50, 100),
         RectLayout::Absolute(5, 6, 70, 80),
         {55, 106, 70, 80}},
        {"centred", RectLayout::Stretch(), RectLayout::Centered({0.5f, 0.25f}, 100, 40), {150, 180, 100, 40}},
        {"centred with offset",
         RectLayout::Absolute(0, 0, 200, 200),
         RectLayout::Centered({1, 1}, 20, 20, {-10, -10}),
         {180, 180, 20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& outer = root.AddChild(c.name);
        outer.SetLayout(c.outer);
        auto& inner = outer.AddChild("Inner");
        inner.SetLayout(c.inner);
        const kv::Rect r = inner.WorldRect();
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
}

TEST_F(ElementTest, AbsoluteRotationAddsUpTheAncestors) {
    auto& outer = root.AddChild("Outer");
    auto& inner = outer.AddChild("Inner");
    outer.SetRotation(10);
    inner.SetRotation(5);
    EXPECT_FLOAT_EQ(inner.AbsoluteRotation(), 15);
    // The setter stores what is left after the ancestors' share: -3 - 10 = -13 becomes the local
    // rotation.
    inner.SetAbsoluteRotation(-3);
    EXPECT_FLOAT_EQ(inner.rotation(), -13);
    EXPECT_FLOAT_EQ(inner.AbsoluteRotation(), -3);
}

TEST_F(ElementTest, VisibleChangesRaiseTheSceneRevisionAndRepeatsDoNot) {
    auto& label = root.AddChild<kv::Label>("Label");
    auto& image = root.AddChild<kv::Image>("Image");
    // Set before the revision is read, so that the second SetText("a") is a true repeat. The fill
    // amount of 1 and the active state are repeats too, being the values the elements start with.
    label.SetText("a");
    const uint64_t before = runtime.sceneRevision();
    label.SetText("a");
    image.SetFillAmount(1);
    label.SetActive(true);
    EXPECT_EQ(runtime.sceneRevision(), before);
    label.SetText("b");
    EXPECT_GT(runtime.sceneRevision(), before);
    const uint64_t after = runtime.sceneRevision();
    image.SetColor({1, 0, 0, 1});
    EXPECT_GT(runtime.sceneRevision(), after);
}

TEST_F(ElementTest, EachRuntimeCountsOnlyTheChangesOfItsOwnTree) {
    auto& label = root.AddChild<kv::Label>("Label");
    // Being current does not decide who counts: the label belongs to the older runtime's tree, so
    // its change must raise that runtime's revision and leave this one alone.
    kv::Runtime newer;  // now the current runtime
    auto& other = newer.Root().AddChild<kv::Label>("Other");
    const uint64_t mine = runtime.sceneRevision();
    const uint64_t theirs = newer.sceneRevision();
    label.SetText("changed");
    EXPECT_GT(runtime.sceneRevision(), mine);
    EXPECT_EQ(newer.sceneRevision(), theirs);
    const uint64_t after = runtime.sceneRevision();
    other.SetText("changed");
    EXPECT_EQ(runtime.sceneRevision(), after);
    EXPECT_GT(newer.sceneRevision(), theirs);
}

TEST_F(ElementTest, DumpWritesOneStableLinePerShownElementAndOneLinePerHiddenSubtree) {
    auto& panel = root.AddChild<kv::PanelGroup>("Panel");
    // The bytes 20, 40, 110 appear in the dump as hex 14, 28, 6e. The alpha set next is written as
    // a field of its own and does not alter the colour's last byte.
    panel.SetColor(kv::Color::FromBytes(20, 40, 110));
    panel.SetAlpha(0.5f);
    panel.SetLayout(kv::RectLayout::Absolute(10, 20, 200, 100));
    auto& title = panel.AddChild<kv::Label>("Title");
    // The dump gives canvas positions, so 5,5 inside the panel at 10,20 reads 15,25. The children
    // without a layout of their own show the panel's whole rectangle.
    title.SetLayout(kv::RectLayout::Absolute(5, 5, 100, 30));
    title.SetText("Say \"hi\"\nplease");
    auto& bar = panel.AddChild<kv::Image>("Bar");
    bar.SetFillMethod(kv::Image::FillMethod::Horizontal);
    // Expected as 0.76 in the dump. The float nearest to 0.755 lies slightly below it, so plain
    // two-decimal formatting of the stored value would give 0.75.
    bar.SetFillAmount(0.755f);
    auto& button = panel.AddChild<kv::Button>("Go");
    button.SetInteractable(false);
    auto& toggle = panel.AddChild<kv::Toggle>("Check");
    toggle.SetIsOnWithoutNotify(true);
    auto& slider = panel.AddChild<kv::Slider>("Amount");
    slider.SetValue(0.25f);
    panel.AddChild("Hidden").SetActive(false);
    auto& faded = root.AddChild<kv::PanelGroup>("Faded");
    // An alpha of 0 counts as hidden although the group is still active, so "Unseen" gets no line.
    faded.SetAlpha(0);
    faded.AddChild<kv::Label>("Unseen");
    std::ostringstream out;
    root.Dump(out);
    EXPECT_EQ(out.str(),
              "Panel: shown rect=10.00,20.00,200.00,100.00 color=#14286eff alpha=0.50 interactable=yes blocks=yes\n"
              "Panel/Title: shown rect=15.00,25.00,100.00,30.00 text=\"Say \\\"hi\\\"\\nplease\" color=#ffffffff\n"
              "Panel/Bar: shown rect=10.00,20.00,200.00,100.00 color=#ffffffff fill=0.76\n"
              "Panel/Go: shown rect=10.00,20.00,200.00,100.00 color=#c8c8c880 interactable=no\n"
              "Panel/Check: shown rect=10.00,20.00,200.00,100.00 color=#ffffffff interactable=yes on=yes\n"
              "Panel/Amount: shown rect=10.00,20.00,200.00,100.00 color=#ffffffff interactable=yes value=0.25\n"
              "Panel/Hidden: hidden\n"
              // What the player does not see is one line, without what lies inside it.
              "Faded: hidden\n");
}

}  // namespace
