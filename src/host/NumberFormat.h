// Number formats of the display texts, rounding half away from zero as people read numbers.
#pragma once

#include <string>

namespace kv {

class NumberFormat {
public:
    // "0" (whole number), "0.#" (one decimal, left out when it is 0), "0.00" (two decimals).
    // Any other pattern gives Shortest.
    static std::string Format(double value, const std::string& pattern);
    // The shortest decimal text that reads back as the same float (as 0.1f gives "0.1").
    static std::string Shortest(float value);
    static std::string Shortest(double value);
};

}  // namespace kv
