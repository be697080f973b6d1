// A colour gradient: colour keys and alpha keys over 0-1, evaluated by linear blending.
#pragma once

#include <vector>

#include "host/runtime/Color.h"

namespace kv {

class Gradient {
public:
    struct ColorKey {
        Color color;  // alpha ignored
        float time = 0;
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
    };

    Gradient() = default;
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);

    // The colour at t (clamped to 0..1): before the first key its value, after the last key its
    // value, between two keys the linear blend. No keys give opaque white.
    Color Evaluate(float t) const;

private:
    std::vector<ColorKey> colorKeys_;
    std::vector<AlphaKey> alphaKeys_;
};

}  // namespace kv
