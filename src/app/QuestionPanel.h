// The screen shared by the modes that ask one question at a time: prompt, replay button, answer keyboard.
#pragma once

#include "app/ScreenRecord.h"
#include "core/GameManager.h"
#include "host/runtime/PanelGroup.h"

// Adds the screen's panel, shown in its states, with its "Prompt", "ReplayButton" and "Keyboard"
// (the answer keyboard in `mode`'s role), placed by the panel's table.
kv::PanelGroup& BuildQuestionPanel(kv::Element& root, const ScreenRecord& screen, GameManager::GameState mode);
