// A button's component that plays one fixed note of one fixed instrument.
#pragma once

#include <string>

#include "host/runtime/Component.h"
#include "music/Instrument.h"

class NotePlayer : public kv::Component {
public:
    Instrument instrument = Instrument::Harp;  // set in the scene
    std::string note;                          // the sample name, as "C4"; set in the scene

    // The button's click target.
    void PlayNote();
};
