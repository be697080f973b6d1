// The twelve pitch names in the order in which the level tests introduce them.
#pragma once

#include <string>
#include <vector>

inline const std::vector<std::string>& NoteNames() {
    static const std::vector<std::string> names = {"C", "D", "E", "F", "G", "A", "B", "C#", "D#", "F#", "G#", "A#"};
    return names;
}
