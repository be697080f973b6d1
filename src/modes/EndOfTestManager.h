// The end-of-test screen's verdict: heading, feedback sound, a retry after a failure, the next level after a pass.
#pragma once

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"

namespace kv {
class Label;
}
class TestStartButton;

class EndOfTestManager : public ListeningComponent {
public:
    kv::Label* endOfTestHeading = nullptr;
    // A fixed start button, shown only after a failure and then set to the failed level.
    TestStartButton* retryButton = nullptr;
    // A fixed start button, shown only after a pass below the top level and then set to the level
    // above the one passed, with its label naming it.
    TestStartButton* nextLevelButton = nullptr;
    kv::Label* nextLevelText = nullptr;
    // The highest level there is; set in the scene.
    int topLevel = 10;

    EndOfTestManager();

    void DoEndOfTest(const GameEvents::TestEndedArgs& e);

private:
    // Shows the start button of the level, or hides it when there is none.
    void OfferLevel(int level);
};
