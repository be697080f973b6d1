// The click targets of the buttons that have no component of their own.
#include "core/InputManager.h"

#include "core/GameEvents.h"

void InputManager::PlayerProfileCloseButtonPressed() { GameEvents::playerProfileCloseButtonPressed.Invoke(); }
void InputManager::StatsResetButtonPressed() { GameEvents::statsResetButtonPressed.Invoke(); }
void InputManager::AnswerHistoryClearButtonPressed() { GameEvents::answerHistoryClearButtonPressed.Invoke(); }
void InputManager::PlayerProfileResetButtonPressed() { GameEvents::playerProfileResetButtonPressed.Invoke(); }
