// The loading overlay shown while a mode waits for its instruments' samples.
#pragma once

#include <functional>

#include "core/GameManager.h"

namespace kv {
class Button;
class Element;
}  // namespace kv
class SampleLoadingGate;

// Adds "SampleLoadingPanel" to the root, hidden as the scene starts, and hands its parts to the gate.
void BuildSampleLoadingOverlay(kv::Element& root, SampleLoadingGate& gate);
// Binds a click of the button to `start`, run through the gate once the instruments of `mode` are in.
void StartThroughGate(kv::Button& button, SampleLoadingGate& gate, GameManager::GameState mode,
                      std::function<void()> start);
