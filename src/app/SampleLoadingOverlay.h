// The loading overlay shown while a mode waits for its instruments' samples.
#pragma once

#include <functional>

#include "app/SceneParts.h"
#include "app/ScreenRecord.h"
#include "core/GameManager.h"

namespace kv {
class Button;
}  // namespace kv
class SampleLoadingGate;

// Adds the overlay's panel, hidden as the scene starts, and hands its parts to the gate.
void BuildSampleLoadingOverlay(SceneParts& parts, const ScreenRecord& screen);
// Binds a click of the button to `start`, run through the gate once the instruments of `mode` are in.
void StartThroughGate(kv::Button& button, SampleLoadingGate& gate, GameManager::GameState mode,
                      std::function<void()> start);
