// The statics of the notes layer, put back for a fresh world.
#include "notes/NotesStatics.h"

#include "notes/AudioManager.h"
#include "notes/CheckSamples.h"
#include "notes/NoteDatabase.h"

void ResetNotesStatics() {
    NoteDatabase::ResetToStartValues();
    CheckSamples::ResetToStartValues();
    AudioManager::instance = nullptr;
}
