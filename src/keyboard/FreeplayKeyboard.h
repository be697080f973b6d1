// The free-play keyboard: plays a key's note on the instrument the player chose.
#pragma once

#include <string>

#include "host/runtime/Component.h"

// One instance on the free-play screen; each key's press calls NotePressed with its sounding note.
class FreeplayKeyboard : public kv::Component {
public:
    // Plays the sample `note` ("C4", "F#5") of Settings::freeplayInstrument over whatever still
    // sounds, while the free-play screen is current; does nothing in any other state.
    void NotePressed(const std::string& note);
};
