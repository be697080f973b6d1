// The statics of the modes layer, put back for a fresh world (tests, a restart of the app).
#pragma once

// Forgets the running modes.
void ResetModesStatics();
