// The test selection pop-up: shown by the select button, hidden again when a test or a practice starts.
#include "modes/TestSelectPopupManager.h"

#include "core/PlayerProfile.h"
#include "host/runtime/Label.h"
#include "host/runtime/PanelGroup.h"
#include "host/text/Localization.h"

TestSelectPopupManager::TestSelectPopupManager() {
    Listen(GameEvents::testSelectButtonPressed, &TestSelectPopupManager::OnTestSelectButtonPressed);
    Listen(GameEvents::message_startTest, &TestSelectPopupManager::OnStartTest);
    Listen(GameEvents::message_practiseLevel, &TestSelectPopupManager::OnPractiseLevel);
    Listen(GameEvents::lockedLevelPressed, &TestSelectPopupManager::OnLockedLevelPressed);
}

void TestSelectPopupManager::OnTestSelectButtonPressed() {
    if (hint) hint->SetText(kv::Localization::Get("TEST_SELECT.HINT"));
    cg->SetAlpha(1);
    cg->SetBlocksRaycasts(true);
}

void TestSelectPopupManager::OnStartTest(int /*level*/) { HideIfShown(); }

void TestSelectPopupManager::OnPractiseLevel(const GameEvents::PractiseArgs& /*args*/) { HideIfShown(); }

// Levels open one pass at a time: the player's own level first, up to the one below the locked one.
void TestSelectPopupManager::OnLockedLevelPressed(int level) {
    if (!hint) return;
    const int own = PlayerProfile::playerLevel;
    hint->SetText(own == level - 1 ? kv::Localization::Get("TEST_SELECT.LOCKED_NEXT", own, level)
                                   : kv::Localization::Get("TEST_SELECT.LOCKED", own, level - 1, level));
}

void TestSelectPopupManager::HideIfShown() {
    if (cg->alpha() != 1.0f) return;
    cg->SetAlpha(0);
    cg->SetBlocksRaycasts(false);
}
