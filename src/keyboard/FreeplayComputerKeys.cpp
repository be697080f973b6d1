// Plays the free-play keys from a computer keyboard, laid out as music software does.
#include "keyboard/FreeplayComputerKeys.h"

#include "core/GameManager.h"
#include "host/runtime/Button.h"
#include "host/runtime/Input.h"

void FreeplayComputerKeys::Update() {
    // The letters mean nothing on the other screens.
    if (GameManager::instance->gameState != GameManager::GameState::FreeKeyboard) return;
    for (const Binding& binding : bindings)
        if (kv::Input::GetKeyDown(binding.key)) binding.pianoKey->onClick.Invoke();
}
