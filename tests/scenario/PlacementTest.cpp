// Layout tables: each row places the element at its path, and a path that names none is reported.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/Placement.h"

namespace {

TEST(PlacementTest, RowsPlaceTheirElementsByAnchorsOnTheParent) {
    kv::Element root("");
    auto& panel = root.AddChild("Panel");
    auto& box = panel.AddChild("Inner").AddChild("Box");
    constexpr place::Placement table[] = {
        {"", place::TopRow(0, 200, 20)},
        {"Inner", place::BottomRow(10, 100)},
        {"Inner/Box", place::Box(place::kBottomCentre, {0, -5}, {60, 30})},
    };
    place::Apply(panel, table);
    const kv::Rect r = box.WorldRect();
    // Inner runs 20..380 across and 90..190 down; the box sits centred 5 points above its bottom.
    EXPECT_FLOAT_EQ(r.x, 170);
    EXPECT_FLOAT_EQ(r.y, 155);
    EXPECT_FLOAT_EQ(r.width, 60);
    EXPECT_FLOAT_EQ(r.height, 30);
}

TEST(PlacementTest, PathThatNamesNoElementIsReported) {
    kv::Element root("");
    root.AddChild("Panel").AddChild("Title");
    constexpr place::Placement table[] = {{"Titel", place::Fill()}};
    try {
        place::Apply(*root.Find("Panel"), table);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "layout of 'Panel': no element at 'Titel'");
    }
}

}  // namespace
