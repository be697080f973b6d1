// The test selection pop-up: shown by the select button, hidden again when a test starts.
#include "modes/TestSelectPopupManager.h"

#include "core/GameEvents.h"
#include "host/runtime/PanelGroup.h"

TestSelectPopupManager::TestSelectPopupManager() {
    Listen(GameEvents::testSelectButtonPressed, &TestSelectPopupManager::OnTestSelectButtonPressed);
    Listen(GameEvents::message_startTest, &TestSelectPopupManager::OnStartTest);
}

void TestSelectPopupManager::OnTestSelectButtonPressed() {
    cg->SetAlpha(1);
    cg->SetBlocksRaycasts(true);
}

void TestSelectPopupManager::OnStartTest(int /*level*/) {
    if (cg->alpha() != 1.0f) return;
    cg->SetAlpha(0);
    cg->SetBlocksRaycasts(false);
}
