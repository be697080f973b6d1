// The end-of-test screen's verdict: heading, feedback sound, a retry after a failure, the next level after a pass.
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
        OfferLevel(0);
        retryButton->element()->SetActive(true);
        retryButton->testLevel = e.testLevel;
        // The retry button was enabled for the level it had before.
        retryButton->SetEnabledState();
        endOfTestHeading->SetText(kv::Localization::Get("END_OF_TEST.MESSAGE.FAILURE"));
        audio.Play(audio.incorrectSound);
        return;
    }
    retryButton->element()->SetActive(false);
    OfferLevel(e.testLevel + 1);
    endOfTestHeading->SetText(
        e.leveledUp ? kv::Localization::Get("END_OF_TEST.MESSAGE.SUCCESSLEVELUP", PlayerProfile::playerLevel)
                    : kv::Localization::Get("END_OF_TEST.MESSAGE.SUCCESS"));
    audio.Play(audio.correctSound);
}

// A pass opens the next level (a level-up) or passed one below the player's, so its test can start
// at once.
void EndOfTestManager::OfferLevel(int level) {
    const bool offered = level >= 1 && level <= topLevel;
    nextLevelButton->element()->SetActive(offered);
    if (!offered) return;
    nextLevelButton->testLevel = level;
    nextLevelButton->SetEnabledState();
    nextLevelText->SetText(kv::Localization::Get("END_OF_TEST.NEXT_LEVEL", level));
}
