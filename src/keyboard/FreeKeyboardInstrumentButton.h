// A free-play instrument button: selects its instrument and shows whether it is the selected one.
#pragma once

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"
#include "host/runtime/Color.h"
#include "music/Instrument.h"

namespace kv {
class Image;
}

// Placed on the button; its first child is the instrument's icon. The scene binds the button's
// click to OnClicked.
class FreeKeyboardInstrumentButton : public ListeningComponent {
public:
    Instrument instrument = Instrument::Piano;
    // The selected button's background, and every button's icon.
    kv::Color enabledColor{1, 1, 1, 1};
    // The background of a button that is not selected.
    kv::Color disabledColor = kv::Color::FromBytes(255, 255, 255, 32);
    kv::Image* image = nullptr;
    kv::Image* instrumentIcon = nullptr;

    FreeKeyboardInstrumentButton();

    void Awake() override;
    // Plays the neutral sound, stores the instrument as the free-play choice and tells every button.
    void OnClicked();
    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
    void OnInstrumentButtonPressed();

private:
    void RefreshBackground();
};
