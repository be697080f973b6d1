// The twelve pitch names: in the order in which the level tests introduce them, and up the octave.
#pragma once

#include <string>
#include <vector>

#include "host/PitchClass.h"

inline const std::vector<std::string>& NoteNames() {
    static const std::vector<std::string> names = {"C", "D", "E", "F", "G", "A", "B", "C#", "D#", "F#", "G#", "A#"};
    return names;
}

// The seven naturals, C to B: speed training's targets, in the order it asks them.
inline const std::vector<std::string>& NaturalNames() {
    static const std::vector<std::string> names(NoteNames().begin(), NoteNames().begin() + 7);
    return names;
}

// C, C#, D, ... B: the order of the keyboard, where names a semitone apart stand side by side.
inline const std::vector<std::string>& ChromaticNames() {
    static const std::vector<std::string> names(kv::kPitchClassNames.begin(), kv::kPitchClassNames.end());
    return names;
}
