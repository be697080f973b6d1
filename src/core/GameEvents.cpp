// The event bus's reset for a fresh test world.
#include "core/GameEvents.h"

// A new holder must also be named in the list below, or its handlers outlive the reset. A raise
// under way still finishes, because Invoke runs on its own snapshot.
void GameEvents::ClearAll() {
    // Takes the holders by reference, as copies would be cleared in their place, and generically,
    // because their argument types differ.
    const auto clear = [](auto&... events) { (events.Clear(), ...); };
    clear(shareButtonPressed, playerProfileButtonPressed, playerProfileCloseButtonPressed,
          playerProfileResetButtonPressed, statsResetButtonPressed, answerHistoryClearButtonPressed,
          insightButtonPressed, tutorialNextButtonPressed, replayTargetNoteButtonPressed,
          freeplayInstrumentButtonPressed, modeButtonPressed, notePressed, correctNotePressed, targetNotesSet,
          ratingButtonPressed, testSelectButtonPressed, helpButtonPressed, lockedLevelPressed, incorrectNotePressed,
          firstTimeLaunch, gameStateChanged, tutorialEnded, playTargetNotesStarted, playTargetNotesEnded, questionEnded,
          testStarted, testEnded, answerGiven, playerNameChanged, playerLevelChanged, playerProfileReset,
          message_setProgressBarFillAmount, message_setProgressBarText, message_setTargetNoteText, message_showTutorial,
          message_showRatingPopup, message_startTest, message_practiseLevel, message_openDailyKeys);
}
