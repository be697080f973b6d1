// Gradient evaluation: colour and alpha keys blended linearly, each set on its own.
#include "host/runtime/Gradient.h"

#include <algorithm>

namespace kv {

namespace {
// Expects keys sorted by time. Evaluate runs it once for colours and once for alphas; an empty
// list gives none, and a t at or before the first key gives that key unblended.
template <class Key, class Value, class Get, class Blend>
Value Sample(const std::vector<Key>& keys, float t, Value none, Get get, Blend blend) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            // t is past a here, or an earlier step would have returned. Keys at 0.2 and 0.6 with t
            // 0.3 give 0.1 / 0.4, a factor of 0.25.
            return blend(get(a), get(b), span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return get(keys.back());
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Stable, so keys of equal time keep the order given: the first is blended towards, the last
    // blended from, a hard step.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}
}  // namespace

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys)
    : colorKeys_(std::move(colorKeys)), alphaKeys_(std::move(alphaKeys)) {
    SortByTime(colorKeys_);
    SortByTime(alphaKeys_);
}

Color Gradient::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    Color color = Sample(
        colorKeys_, t, Color{}, [](const ColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float f) { return Color::Lerp(a, b, f); });
    // Replaces the alpha blended from the colour keys.
    color.a = Sample(
        alphaKeys_, t, 1.0f, [](const AlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return a + (b - a) * f; });
    return color;
}

}  // namespace kv
