// The table of every screen and overlay, bottom first; the scene, the header, the back key and
// the help button are derived from it.
#pragma once

#include <string_view>
#include <vector>

#include "app/ScreenRecord.h"

// Every screen and overlay in drawing order, the bottom one first.
const std::vector<ScreenRecord>& Screens();
// The screen of that name; throws std::invalid_argument naming it when there is none.
const ScreenRecord& ScreenNamed(std::string_view name);
// The states in which the header strip shows: those of every screen that has one.
std::vector<GameManager::GameState> HeaderStates();
