// Colour arithmetic and hex notation.
#include "host/runtime/Color.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {
// Gives -1 for a character that is no hex digit, which FromHex tests for.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamps before scaling, so a channel outside 0 to 1 still fits two hex digits. Halves round up:
// 0.5 gives 127.5, then 128.
int ToByte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Color Color::Lerp(const Color& from, const Color& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    // The alpha of 255 stays when the text has only six digits.
    int bytes[4] = {0, 0, 0, 255};
    // Each i stands just before a pair, and the odd length keeps i + 2 inside the text: "#ff8000"
    // gives 255, 128, 0.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i + 1]);
        const int lo = HexDigit(hex[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = hi * 16 + lo;
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string Color::Hex() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out = "#";
    for (float channel : {r, g, b, a}) {
        const int byte = ToByte(channel);
        // High digit first: 128 gives "8", then "0".
        out += kDigits[byte / 16];
        out += kDigits[byte % 16];
    }
    return out;
}

}  // namespace kv
