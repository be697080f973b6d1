// The statics of the notes layer, put back for a fresh world (tests, a restart of the app).
#pragma once

// Empties the note catalogue and forgets the audio manager.
void ResetNotesStatics();
