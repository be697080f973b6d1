// Script names of the keys.
#include "host/runtime/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace kv {

namespace {
// Converts keys to script names and back through one table indexed by the enum's value, so the
// table must keep the order of Key's enumerators: Key::A is 4, and slot 4 holds "a".
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "space", "enter", "escape", "back", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k",         "l",
    "m",     "n",     "o",      "p",    "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "semicolon", "apostrophe",
};
}  // namespace

std::string_view KeyName(Key key) { return kNames[static_cast<size_t>(key)]; }

std::optional<Key> KeyFromName(std::string_view name) {
    std::string lower(name);
    // tolower is undefined for negative values other than EOF, so each char goes through unsigned
    // char first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == lower) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace kv
