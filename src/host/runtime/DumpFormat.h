// Stable text forms for the element tree dump: quoted texts and numbers with fixed decimals.
#pragma once

#include <string>
#include <string_view>

#include "host/text/NumberFormat.h"

namespace kv {

// The text in double quotes, with quotes, backslashes and line breaks escaped, so one element
// stays on one line.
inline std::string DumpQuoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// Two decimals, rounded as the number reads (0.755f gives 0.76).
inline std::string DumpNumber(float value) { return NumberFormat::Format(value, "0.00"); }

inline const char* DumpFlag(bool on) { return on ? "yes" : "no"; }

}  // namespace kv
