// A 2-D affine transform (rotation, uniform scale, translation) from canvas points to target pixels.
#pragma once

#include <cmath>

#include "host/runtime/PointerEvent.h"

namespace kv {

struct Affine2D {
    // x' = a x + c y + tx,  y' = b x + d y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point Apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform applied after `inner`.
    Affine2D operator*(const Affine2D& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    bool Rotates() const { return b != 0 || c != 0; }
    // Length of a canvas unit in the target.
    float Scale() const { return std::sqrt(a * a + b * b); }

    static Affine2D Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine2D Scaling(float s) { return {s, 0, 0, s, 0, 0}; }
    // Counter-clockwise as seen on screen (y grows downwards), around `pivot`.
    static Affine2D Rotation(float degrees, Point pivot) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        const Affine2D rot{cs, -sn, sn, cs, 0, 0};
        return Translation(pivot.x, pivot.y) * rot * Translation(-pivot.x, -pivot.y);
    }
};

}  // namespace kv
