// WCAG 2 contrast: the relative luminance of sRGB colours, their ratio, and what a text's size needs.
#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace contrast {

namespace {
// An sRGB channel, 0 to 1, as linear light.
double Linear(float channel) {
    const double c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
}  // namespace

kv::Color Over(const kv::Color& top, const kv::Color& bottom) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + bottom.r * (1 - a), top.g * a + bottom.g * (1 - a), top.b * a + bottom.b * (1 - a), 1};
}

double Luminance(const kv::Color& color) {
    return 0.2126 * Linear(color.r) + 0.7152 * Linear(color.g) + 0.0722 * Linear(color.b);
}

double Ratio(const kv::Color& a, const kv::Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsLargeText(float points, bool bold) { return points >= 24.0f || (bold && points >= 56.0f / 3.0f); }

double Needed(float points, bool bold) { return IsLargeText(points, bold) ? 3.0 : 4.5; }

}  // namespace contrast
