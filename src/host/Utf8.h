// Counting and cutting UTF-8 text by code points.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

inline bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The number of code points (bytes that do not continue a sequence).
inline size_t Utf8Length(std::string_view text) {
    size_t count = 0;
    for (char c : text) count += IsUtf8Continuation(c) ? 0 : 1;
    return count;
}

// The byte length of the first `codePoints` code points of `text`.
inline size_t Utf8Prefix(std::string_view text, size_t codePoints) {
    size_t i = 0;
    for (size_t seen = 0; i < text.size(); ++i) {
        if (!IsUtf8Continuation(text[i]) && seen++ == codePoints) break;
    }
    return i;
}

// Removes the last code point, with all its bytes.
inline void Utf8PopBack(std::string& text) {
    while (!text.empty() && IsUtf8Continuation(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

}  // namespace kv
