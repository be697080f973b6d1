// The statics of the core layer, put back for a fresh world (tests, a restart of the app).
#pragma once

// Clears every game event handler, forgets the game manager and puts the stores back to their
// values before loading.
void ResetCoreStatics();
