// RGBA colour with float channels 0-1, the form every element and fade works in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    // A byte colour converts to floats by dividing each channel by 255.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#rrggbb" or "#rrggbbaa" (hex digits of either case); nothing for any other text.
    static std::optional<Color> FromHex(std::string_view hex);
    // "#rrggbbaa", each channel rounded to a byte.
    std::string Hex() const;
    // Linear interpolation with t clamped to 0..1.
    static Color Lerp(const Color& from, const Color& to, float t);

    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

}  // namespace kv
