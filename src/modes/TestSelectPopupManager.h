// The test selection pop-up: shown by the select button, hidden again when a test or a practice starts.
#pragma once

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"

namespace kv {
class Label;
class PanelGroup;
}  // namespace kv

class TestSelectPopupManager : public ListeningComponent {
public:
    // The pop-up panel; set in the scene.
    kv::PanelGroup* cg = nullptr;
    // The line under the levels: how levels open, or what opens the locked level just pressed.
    kv::Label* hint = nullptr;

    TestSelectPopupManager();

    void OnTestSelectButtonPressed();
    // Hides the pop-up if it is fully shown; the level plays no part.
    void OnStartTest(int level);
    void OnPractiseLevel(const GameEvents::PractiseArgs& args);
    // Says which pass opens the level.
    void OnLockedLevelPressed(int level);

private:
    void HideIfShown();
};
