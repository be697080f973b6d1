// The free-play keyboard: plays a key's note on the instrument the player chose.
#include "keyboard/FreeplayKeyboard.h"

#include "core/GameManager.h"
#include "core/Settings.h"
#include "notes/AudioManager.h"

void FreeplayKeyboard::NotePressed(const std::string& note) {
    if (GameManager::instance->gameState != GameManager::GameState::FreeKeyboard) return;
    AudioManager::instance->PlayNoteByName(Settings::freeplayInstrument, note);
}
