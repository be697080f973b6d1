// One piano octave of twelve answer keys (C to B), black keys raised between the white ones.
#pragma once

#include <functional>
#include <string>

#include "core/GameManager.h"
#include "host/runtime/Button.h"
#include "host/runtime/Color.h"
#include "host/runtime/Element.h"

class NoteKeyboard;

// The size the key art is drawn for, in points; a screen places the keyboard as a box of this size.
inline constexpr kv::Point kPianoKeyboardSize{384, 300};

// Adds the keyboard element `name`, its keys laid out across it, with its NoteKeyboard serving
// `myState`; its own rect comes from the screen's table. Each key is a button named by its pitch
// name, whose first child shows while its note is in play: the key's name on the keyboards that
// answer; on the settings' keyboard a check above the name, which itself always shows, so that a
// note switched off keeps its letter and differs from one switched on by more than its shade.
NoteKeyboard& BuildPianoKeyboard(kv::Element& parent, const std::string& name, GameManager::GameState myState);

// One octave row of keys: each key is named by its pitch name followed by `suffix` ("C#" + "4"),
// and the row takes the band of the keyboard's height from `top` to `bottom` (fractions).
struct PianoOctave {
    std::string suffix;
    float top = 0;
    float bottom = 1;
    kv::Color whiteColor;
    kv::Color blackColor;
    // The names at the foot of the white keys; those of the black keys are always light.
    kv::Color whiteNameColor;
    // Whether each key's first child is a check ("InPlay") before its name, rather than the name.
    bool checksInPlay = false;
};
// Called for each key once it is made, with the key's pitch name ("C#"), to bind its press.
using PianoKeyAdded = std::function<void(kv::Button& key, const std::string& pitch)>;

// Adds the twelve keys of the octave to `keyboard`, white keys first, each with its name shown at
// its foot as its first child (after the check, where the octave has one).
void AddPianoOctave(kv::Element& keyboard, const PianoOctave& octave, const PianoKeyAdded& added);
