// WCAG 2 contrast: the relative luminance of sRGB colours, their ratio, and what a text's size needs.
#pragma once

#include "host/runtime/Color.h"

namespace contrast {

// `top`, with its alpha, composited over the opaque `bottom`.
kv::Color Over(const kv::Color& top, const kv::Color& bottom);
// WCAG's relative luminance of an opaque sRGB colour: 0 for black, 1 for white.
double Luminance(const kv::Color& color);
// The lighter colour's luminance plus 0.05 over the darker's: 1 to 21.
double Ratio(const kv::Color& a, const kv::Color& b);
// WCAG's large text is 18 pt, or 14 pt in bold. A canvas point is one CSS pixel (the browser shows
// the 400-point canvas 400 CSS pixels wide, as a phone's point is one CSS pixel) and a CSS pixel is
// 0.75 pt, so large text is 24 points, or 18.67 points in bold.
bool IsLargeText(float points, bool bold);
// Level AA: 3:1 for large text, 4.5:1 for the rest.
double Needed(float points, bool bold);

}  // namespace contrast
