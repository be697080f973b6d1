// Plays the note set on the component through the one sound player.
#include "notes/NotePlayer.h"

#include "notes/AudioManager.h"

void NotePlayer::PlayNote() {
    if (AudioManager::instance) AudioManager::instance->PlayNoteByName(instrument, note);
}
