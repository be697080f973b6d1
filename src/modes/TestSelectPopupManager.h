// The test selection pop-up: shown by the select button, hidden again when a test starts.
#pragma once

#include "core/ListeningComponent.h"

namespace kv {
class PanelGroup;
}

class TestSelectPopupManager : public ListeningComponent {
public:
    // The pop-up panel; set in the scene.
    kv::PanelGroup* cg = nullptr;

    TestSelectPopupManager();

    void OnTestSelectButtonPressed();
    // Hides the pop-up if it is fully shown; the level plays no part.
    void OnStartTest(int level);
};
