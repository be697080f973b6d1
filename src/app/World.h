// A fresh world for tests: every static of the app back to its value before loading.
#pragma once

// Clears every event handler, forgets the single instances and puts the stores back to their
// values before loading. The installed platform services are the host's and stay as they are.
void ResetWorld();
