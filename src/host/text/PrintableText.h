// Input echoed in a message, made safe for a terminal: cut short, control characters escaped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

// The first `maxCharacters` characters of `text` (then "..."), with control characters
// (C0, DEL, C1) and bytes that are not UTF-8 written as \xNN or \uNNNN escapes; other UTF-8 stays.
std::string PrintableText(std::string_view text, size_t maxCharacters = 60);

}  // namespace kv
