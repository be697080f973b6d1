// One piano octave of twelve answer keys (C to B), black keys raised between the white ones.
#pragma once

#include <string>

#include "core/GameManager.h"
#include "host/Element.h"

class NoteKeyboard;

// Adds the keyboard element `name`, 384 x 300 points with its top-left corner at `topLeft`, with its
// NoteKeyboard serving `myState`. Each key is a button named by its pitch name, whose first child
// (the key's name) shows while its note is in play.
NoteKeyboard& BuildPianoKeyboard(kv::Element& parent, const std::string& name, kv::Point topLeft,
                                 GameManager::GameState myState);
