// The layout as data: a table per screen of where each element sits, by its path.
//
// A screen (or a piece used on several screens, such as a mode button) builds its elements by name
// only, then applies its table once, at the end of its build:
//
//     constexpr place::Placement kLayout[] = {
//         {"Title", place::TopRow(120, 64)},
//         {"Badge", place::Box(place::kTopCentre, {0, 214}, {220, 44})},
//     };
//     ...
//     place::Apply(panel, kLayout);
//
// Rects are given by anchors on the parent (fractions of its size) and offsets in points, so an
// element centred on its parent anchors at 0.5 instead of summing half sizes.
#pragma once

#include <span>
#include <string_view>

#include "host/runtime/Element.h"

namespace place {

// Points of a rect as fractions of its width and height (y grows downwards).
inline constexpr kv::Point kTopLeft{0, 0};
inline constexpr kv::Point kTopCentre{0.5f, 0};
inline constexpr kv::Point kTopRight{1, 0};
inline constexpr kv::Point kMiddleLeft{0, 0.5f};
inline constexpr kv::Point kMiddleRight{1, 0.5f};
inline constexpr kv::Point kBottomCentre{0.5f, 1};

// One row of a table: the element at `path` below the table's element (an empty path is that
// element itself), and its rect relative to its parent.
struct Placement {
    std::string_view path;
    kv::RectLayout rect;
};

// The parent's rect, inset by the margins in points.
constexpr kv::RectLayout Fill(float left = 0, float top = 0, float right = 0, float bottom = 0) {
    return {{0, 0}, {1, 1}, {left, top}, {-right, -bottom}};
}

// A strip across the parent's width, inset by `margin` points at both sides, `height` points high,
// its top `top` points below the parent's top.
constexpr kv::RectLayout TopRow(float top, float height, float margin = 0) {
    return {{0, 0}, {1, 0}, {margin, top}, {-margin, top + height}};
}

// The same strip anchored at the bottom: its bottom lies `bottom` points above the parent's bottom.
constexpr kv::RectLayout BottomRow(float bottom, float height, float margin = 0) {
    return {{0, 1}, {1, 1}, {margin, -bottom - height}, {-margin, -bottom}};
}

// A box of `size` points whose point `anchor` (a fraction of its own size) lies on the same point
// of its parent, moved by `offset` points.
constexpr kv::RectLayout Box(kv::Point anchor, kv::Point offset, kv::Point size) {
    const kv::Point min{offset.x - anchor.x * size.x, offset.y - anchor.y * size.y};
    return {anchor, anchor, min, {min.x + size.x, min.y + size.y}};
}

// Gives every element the table names, below `piece`, its rect. A path that names no element is a
// mistake in the table and throws std::invalid_argument naming it.
void Apply(kv::Element& piece, std::span<const Placement> table);

}  // namespace place
