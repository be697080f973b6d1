// Number formats of the display texts, rounding half away from zero as people read numbers.
#pragma once

#include <concepts>
#include <string>

namespace kv {

// Rounding works on the shortest decimal text of the value (the one that reads back as the same
// number), so 1.005 rounds to 1.01 as written, not down as its binary neighbour would. A float
// is read as a float: 87.54f gives "87.54" before rounding, not its longer double expansion.
class NumberFormat {
public:
    // "0" (whole number), "0.#" (one decimal, left out when it is 0), "0.00" (two decimals); in
    // general "0" followed by "." with required '0' and optional '#' decimals. Any other pattern
    // gives Shortest. A result that rounds to zero has no minus sign.
    static std::string Format(double value, const std::string& pattern);
    static std::string Format(float value, const std::string& pattern);
    template <std::integral T>
    static std::string Format(T value, const std::string& pattern) {
        return Format(static_cast<double>(value), pattern);
    }
    // The shortest decimal text that reads back as the same float (as 0.1f gives "0.1").
    static std::string Shortest(float value);
    static std::string Shortest(double value);
};

}  // namespace kv
