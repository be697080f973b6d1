// The twelve pitch names of the answer history as pitch classes, and the size of an error between two of them.
#pragma once

#include <array>
#include <string_view>

namespace kv {

// Up the octave from C: names a semitone apart stand side by side.
inline constexpr std::array<std::string_view, 12> kPitchClassNames = {"C",  "C#", "D",  "D#", "E",  "F",
                                                                      "F#", "G",  "G#", "A",  "A#", "B"};

// The pitch class of a name, 0 for "C" to 11 for "B"; -1 for a name that is none of them (as a
// speed training "tap").
int PitchClassOf(std::string_view name);

// Semitones between two pitch classes the short way round the circle, 0 to 6.
int CircleDistance(int from, int to);

// An answer's error size: the semitones between the pitch asked and the one named, 0 to 6; -1
// when either names no pitch.
int ErrorSize(std::string_view asked, std::string_view answered);

}  // namespace kv
