// The keys of a computer keyboard (and a phone's Back key) that the app reads, by position.
#pragma once

#include <optional>
#include <string_view>

namespace kv {

// Letters and punctuation name the key at that place of a US layout, whatever the layout prints
// on it, so that keyboard playing keeps its shape on every layout.
enum class Key {
    Space,
    Enter,
    Escape,
    Back,  // Android's Back key
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Semicolon,
    Apostrophe,
};

inline constexpr int kKeyCount = static_cast<int>(Key::Apostrophe) + 1;

// The key's name in scripts: "space", "enter", "escape", "back", "a" to "z", "semicolon", "apostrophe".
std::string_view KeyName(Key key);
// The key of a script name, in any letter case; nothing for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace kv
