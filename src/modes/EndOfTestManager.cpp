// The end-of-test screen's verdict: heading, feedback sound, and a retry button after a failed test.
#include "modes/EndOfTestManager.h"

#include "core/PlayerProfile.h"
#include "core/Stats.h"
#include "host/runtime/Element.h"
#include "host/runtime/Label.h"
#include "host/text/Localization.h"
#include "modes/TestStartButton.h"
#include "notes/AudioManager.h"

namespace {
constexpr float kPassPercentage = 80;  // the same threshold as the test's own pass rule
}

EndOfTestManager::EndOfTestManager() { Listen(GameEvents::testEnded, &EndOfTestManager::DoEndOfTest); }

void EndOfTestManager::DoEndOfTest(const GameEvents::TestEndedArgs& e) {
    AudioManager& audio = *AudioManager::instance;
    if (!(Stats::recentTest_percentage >= kPassPercentage)) {
        retryButton->element()->SetActive(true);
        retryButton->testLevel = e.testLevel;
        // The retry button was enabled for the level it had before.
        retryButton->SetEnabledState();
        endOfTestHeading->SetText(kv::Localization::Get("END_OF_TEST.MESSAGE.FAILURE"));
        audio.Play(audio.incorrectSound);
        return;
    }
    retryButton->element()->SetActive(false);
    endOfTestHeading->SetText(e.leveledUp ? kv::Localization::Get("END_OF_TEST.MESSAGE.SUCCESSLEVELUP", PlayerProfile::playerLevel)
                                          : kv::Localization::Get("END_OF_TEST.MESSAGE.SUCCESS"));
    audio.Play(audio.correctSound);
}
