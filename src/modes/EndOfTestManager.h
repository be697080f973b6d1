// The end-of-test screen's verdict: heading, feedback sound, and a retry button after a failed test.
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

    EndOfTestManager();

    void DoEndOfTest(const GameEvents::TestEndedArgs& e);
};
