// Decimal rounding on the shortest round-trip digits, and the shortest text of a number.
#include "host/text/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace kv {

namespace {
// A finite number as decimal digits: value = 0.digits x 10^point, sign apart.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;
};

// Decimals between the two counts are shown only up to the last nonzero one: "0.0#" gives 1 and 2.
struct Pattern {
    int minDecimals = 0;
    int maxDecimals = 0;
};

std::optional<Pattern> ParsePattern(const std::string& pattern) {
    const size_t dot = pattern.find('.');
    // Without a dot this is the entire pattern. Its length is only validated, never used for
    // padding: "000" formats 5 as "5".
    const std::string whole = pattern.substr(0, dot);
    if (whole.empty() || whole.find_first_not_of("0#") != std::string::npos) return std::nullopt;
    Pattern result;
    if (dot == std::string::npos) return result;
    const std::string decimals = pattern.substr(dot + 1);
    if (decimals.find_first_not_of("0#") != std::string::npos) return std::nullopt;
    // Everything from the first '#' on is optional, even a later '0': "0.#0" gives a minimum of 0
    // and a maximum of 2.
    const size_t optional = decimals.find('#');
    result.minDecimals = static_cast<int>(optional == std::string::npos ? decimals.size() : optional);
    result.maxDecimals = static_cast<int>(decimals.size());
    return result;
}

template <class T>
Decimal ToDecimal(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    Decimal d;
    size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    const size_t e = text.find('e');
    for (; i < e; ++i)
        if (text[i] != '.') d.digits += text[i];
    // The exponent counts from behind the first digit but point from before it, hence the added 1:
    // 87.54 is written "8.754e+01" and becomes digits "8754" with point 2.
    d.point = std::atoi(text.c_str() + e + 1) + 1;
    return d;
}

// Keeps `decimals` digits after the point, rounding the rest half away from zero.
void Round(Decimal& d, int decimals) {
    // The number of leading digits that survive. For 1.005 at two decimals, digits "1005" and
    // point 1 give 3; the next digit is '5', so "100" goes up to "101".
    const int keep = d.point + decimals;
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The first digit lies beyond the rounding place, so the value is under half a unit: 0.004 at
    // one decimal has keep -1 and becomes zero. A keep of 0 must go on, since 0.6 at no decimals
    // rounds up to 1.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (!up) return;
    for (size_t i = d.digits.size(); i-- > 0;) {
        if (d.digits[i] != '9') {
            ++d.digits[i];
            return;
        }
        d.digits[i] = '0';
    }
    // The carry ran through every kept digit, or none was kept: 9.99 at one decimal goes from "99"
    // to "00" to "100", and point moves from 1 to 2, giving 10.0.
    d.digits = '1' + d.digits;
    ++d.point;
}

std::string Render(const Decimal& d, const Pattern& p) {
    // Positions outside the digits read as '0', which fills in both the end of 1200 (digits "12",
    // point 4) and the zeros after the point in 0.05 (digits "5", point -1).
    auto digit = [&](int position) {  // position 0 is the first digit after 0.
        return position >= 0 && position < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(position)]
                                                                             : '0';
    };
    std::string whole;
    for (int i = 0; i < d.point; ++i) whole += digit(i);
    if (whole.empty()) whole.push_back('0');
    std::string fraction;
    for (int i = 0; i < p.maxDecimals; ++i) fraction += digit(d.point + i);
    while (static_cast<int>(fraction.size()) > p.minDecimals && fraction.back() == '0') fraction.pop_back();
    // Judged on the rounded text, not the value: -0.004 with "0.00" gives "0.00".
    const bool zero =
        whole.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
    std::string out = d.negative && !zero ? "-" : "";
    out += whole;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

std::optional<std::string> NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return std::nullopt;
}

template <class T>
std::string FormatAny(T value, const std::string& pattern) {
    // Must come before ToDecimal, which expects an exponent that NaN and infinity are written
    // without.
    if (auto special = NonFinite(value)) return *special;
    const auto parsed = ParsePattern(pattern);
    if (!parsed) return NumberFormat::Shortest(value);
    Decimal d = ToDecimal(value);
    Round(d, parsed->maxDecimals);
    return Render(d, *parsed);
}

template <class T>
std::string ShortestAny(T value) {
    if (auto special = NonFinite(value)) return *special;
    // Also catches negative zero, which to_chars would write as "-0".
    if (value == 0) return "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

std::string NumberFormat::Format(double value, const std::string& pattern) { return FormatAny(value, pattern); }
std::string NumberFormat::Format(float value, const std::string& pattern) { return FormatAny(value, pattern); }
std::string NumberFormat::Shortest(float value) { return ShortestAny(value); }
std::string NumberFormat::Shortest(double value) { return ShortestAny(value); }

}  // namespace kv
