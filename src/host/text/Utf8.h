// Counting and cutting UTF-8 text by code points.
#pragma once

#include <algorithm>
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

// One code point read from UTF-8: its value and its byte length; length 0 where the bytes do not
// form a valid sequence (a stray continuation, a cut sequence, an overlong form, a surrogate, a
// value above U+10FFFF).
struct Utf8Char {
    char32_t code = 0;
    size_t length = 0;
};

inline Utf8Char Utf8Decode(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    size_t length = 0;
    char32_t code = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return {};
    }
    if (at + length > text.size()) return {};
    for (size_t i = 1; i < length; ++i) {
        if (!IsUtf8Continuation(text[at + i])) return {};
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {code, length};
}

// The text as one line of valid UTF-8: bytes that are not part of a valid sequence, control
// characters (C0, DEL and C1, so ESC, VT, tab and every line break among them) and the line and
// paragraph separators U+2028 and U+2029 are left out.
inline std::string Utf8OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Utf8Char c = Utf8Decode(text, i);
        const bool control = c.code < 0x20 || (c.code >= 0x7F && c.code <= 0x9F);
        if (c.length > 0 && !control && c.code != 0x2028 && c.code != 0x2029) line.append(text.substr(i, c.length));
        i += std::max<size_t>(c.length, 1);
    }
    return line;
}

// Removes the last code point, with all its bytes.
inline void Utf8PopBack(std::string& text) {
    while (!text.empty() && IsUtf8Continuation(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

}  // namespace kv
