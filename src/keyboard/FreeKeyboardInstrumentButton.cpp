// A free-play instrument button: selects its instrument and shows whether it is the selected one.
#include "keyboard/FreeKeyboardInstrumentButton.h"

#include "core/Settings.h"
#include "host/runtime/Image.h"
#include "notes/AudioManager.h"

// Keeps the instrument buttons in step through one shared setting and one event, with no button
// knowing of the others. A click writes Settings::freeplayInstrument and then raises the event, on
// which a listening button compares its own instrument with the setting and recolours itself.
// Entering the free-play screen repaints in the same way.
FreeKeyboardInstrumentButton::FreeKeyboardInstrumentButton() {
    Listen(GameEvents::gameStateChanged, &FreeKeyboardInstrumentButton::OnGameStateChanged);
    Listen(GameEvents::freeplayInstrumentButtonPressed, &FreeKeyboardInstrumentButton::OnInstrumentButtonPressed);
}

void FreeKeyboardInstrumentButton::Awake() {
    image = dynamic_cast<kv::Image*>(element());
    if (image) instrumentIcon = dynamic_cast<kv::Image*>(image->child(0));
}

void FreeKeyboardInstrumentButton::OnClicked() {
    AudioManager::instance->Play(AudioManager::instance->neutralSound);
    Settings::freeplayInstrument = instrument;
    // Raised only after the setting is stored, because the listeners read the setting and the
    // event carries no instrument.
    GameEvents::freeplayInstrumentButtonPressed.Invoke();
}

void FreeKeyboardInstrumentButton::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    if (args.newState != GameManager::GameState::FreeKeyboard) return;
    if (instrumentIcon) instrumentIcon->SetColor(enabledColor);
    RefreshBackground();
}

void FreeKeyboardInstrumentButton::OnInstrumentButtonPressed() { RefreshBackground(); }

void FreeKeyboardInstrumentButton::RefreshBackground() {
    if (image) image->SetColor(instrument == Settings::freeplayInstrument ? enabledColor : disabledColor);
}
