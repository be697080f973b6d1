// The slide shows of the three exercise modes, shown once on each mode's first entry.
#pragma once

#include <vector>

#include "screens/TutorialManager.h"

// One tutorial each for accuracy training, speed training and the level tests.
std::vector<TutorialManager::Tutorial> Tutorials();
