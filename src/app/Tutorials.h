// The slide shows of the exercise modes and the pitch check, shown once on each one's first entry.
#pragma once

#include <vector>

#include "screens/TutorialManager.h"

// One tutorial each for accuracy training, speed training, the level tests and the pitch check.
std::vector<TutorialManager::Tutorial> Tutorials();
