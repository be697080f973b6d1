// The level test screen: the prompt, the replay button and the test keyboard.
#pragma once

#include <vector>

#include "music/TestArgs.h"

namespace kv {
class Element;
}

// The ten levels: entry n - 1 is level n.
std::vector<TestArgs> TestLevels();

// Adds "TestingPanel" to the root, hidden as the scene starts.
void BuildTestingScreen(kv::Element& root);
