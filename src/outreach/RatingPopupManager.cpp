// The rating prompt's overlay: shown when asked, hidden by any answer.
#include "outreach/RatingPopupManager.h"

#include "core/GameEvents.h"
#include "host/runtime/PanelGroup.h"
#include "notes/AudioManager.h"

// Shows and hides one panel group on two events. Alpha and touch blocking are separate settings
// and change together, since fading alone would not stop a hidden overlay from taking the touches
// meant for the screen.
RatingPopupManager::RatingPopupManager() {
    Listen(GameEvents::message_showRatingPopup, &RatingPopupManager::Show);
    Listen(GameEvents::ratingButtonPressed, &RatingPopupManager::OnRatingButtonPressed);
}

void RatingPopupManager::Show() {
    cg->SetAlpha(1);
    cg->SetBlocksRaycasts(true);
}

void RatingPopupManager::OnRatingButtonPressed(RatingChoice) {
    AudioManager::instance->Play(AudioManager::instance->neutralSound);
    cg->SetAlpha(0);
    cg->SetBlocksRaycasts(false);
}
