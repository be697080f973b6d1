// An accuracy settings button that switches its instrument on or off for training.
#pragma once

#include <string>

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"
#include "host/runtime/Color.h"
#include "music/Instrument.h"

namespace kv {
class Image;
}

// Placed on the button; the scene binds the button's click to OnClicked. Its messages go to the
// header's progress text.
class InstrumentButton : public ListeningComponent {
public:
    Instrument instrument = Instrument::Harp;
    // Played when the instrument is switched on, so the player hears it.
    std::string previewNote = "C4";
    kv::Image* image = nullptr;
    kv::Color enabledColor{1, 1, 1, 1};
    kv::Color disabledColor = kv::Color::FromBytes(255, 255, 255, 32);

    InstrumentButton();

    void Start() override;
    virtual void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
    // Refuses to switch off the last enabled instrument; otherwise switches, sounds and tells.
    void OnClicked();
};
