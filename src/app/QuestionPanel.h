// The screen shared by the modes that ask one question at a time: prompt, replay button, answer keyboard.
#pragma once

#include <string>

#include "core/GameManager.h"
#include "host/PanelGroup.h"

// Adds the panel `name`, shown in `mode`, with its "Prompt", "ReplayButton" and "Keyboard" (the
// answer keyboard in that mode's role), placed by the panel's table.
kv::PanelGroup& BuildQuestionPanel(kv::Element& root, const std::string& name, GameManager::GameState mode);
