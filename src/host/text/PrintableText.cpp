// Cutting and escaping echoed input.
#include "host/text/PrintableText.h"

#include <cstdint>
#include <cstdio>

namespace kv {

namespace {

// The length of the valid UTF-8 sequence at the start of `text` and its code point; 0 if invalid.
size_t SequenceAt(std::string_view text, uint32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    // Reads a byte without a length check, so text must not be empty; the loop in PrintableText
    // guarantees that.
    const uint8_t lead = byte(0);
    size_t length = 0;
    // The smallest code point that needs this length. It rejects overlong forms: C0 AF decodes to
    // 2F, below 0x80.
    uint32_t min = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, min = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, min = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 gives 3 shifted left by 6, plus 0x29, which
        // is 0xE9.
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < min || codePoint > 0x10FFFF || surrogate ? 0 : length;
}

std::string Escape(const char* format, unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

std::string PrintableText(std::string_view text, size_t maxCharacters) {
    std::string out;
    size_t characters = 0;
    while (!text.empty()) {
        // Tested only while text remains, so input of exactly maxCharacters gets no dots. An
        // escape counts as one character, however long it is written.
        if (characters++ == maxCharacters) return out + "...";
        uint32_t codePoint = 0;
        const size_t length = SequenceAt(text, codePoint);
        if (length == 0) {
            out += Escape("\\x%02x", static_cast<uint8_t>(text[0]));
            // Skips one byte only, so decoding restarts at the next: E2 41 gives \xe2 and then
            // "A".
            text.remove_prefix(1);
            continue;
        }
        if (codePoint < 0x20 || codePoint == 0x7F)
            out += Escape("\\x%02x", codePoint);
        else if (codePoint >= 0x80 && codePoint < 0xA0)
            out += Escape("\\u%04x", codePoint);
        else
            out.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return out;
}

}  // namespace kv
