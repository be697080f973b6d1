// One piano octave of twelve answer keys (C to B), black keys raised between the white ones.
#pragma once

#include <string>

#include "core/GameManager.h"
#include "host/Element.h"

class NoteKeyboard;

// The size the key art is drawn for, in points; a screen places the keyboard as a box of this size.
inline constexpr kv::Point kPianoKeyboardSize{384, 300};

// Adds the keyboard element `name`, its keys laid out across it, with its NoteKeyboard serving
// `myState`; its own rect comes from the screen's table. Each key is a button named by its pitch
// name, whose first child (the key's name) shows while its note is in play.
NoteKeyboard& BuildPianoKeyboard(kv::Element& parent, const std::string& name, GameManager::GameState myState);
