// The prompt that asks the player to rate the app in the store: its countdown and the answer.
#include "outreach/RatingManager.h"

#include "core/Settings.h"
#include "host/Platform.h"

RatingManager::RatingManager() {
    Listen(GameEvents::testEnded, &RatingManager::OnTestEnded);
    Listen(GameEvents::ratingButtonPressed, &RatingManager::OnRatingButtonPressed);
}

void RatingManager::Start() {
    modesLeft = Settings::ratingModesLeft.value_or(popupInterval);
    loaded = true;
}

std::string RatingManager::StorePageUri(const std::string& packageId) {
#ifdef __ANDROID__
    return "market://details?id=" + packageId;
#else
    return "appstream://" + packageId;
#endif
}

void RatingManager::OnTestEnded(const GameEvents::TestEndedArgs& e) {
    if (Settings::ratingChoice != RatingChoice::Never && e.leveledUp) HandlePopup();
}

void RatingManager::HandlePopup() {
    --modesLeft;
    if (modesLeft <= 0) {
        modesLeft = popupInterval;
        GameEvents::message_showRatingPopup.Invoke();
    }
    Save();
}

void RatingManager::Save() {
    if (!loaded) return;
    Settings::ratingModesLeft = modesLeft;
    Settings::Save();
}

void RatingManager::OnRatingButtonPressed(RatingChoice choice) {
    switch (choice) {
        case RatingChoice::Later:
            Settings::ratingChoice = RatingChoice::Later;
            modesLeft = popupInterval;
            break;
        case RatingChoice::Now:
            // Recorded before the app is left for the store, whether or not the player rates.
            Settings::ratingChoice = RatingChoice::Never;
            kv::Platform::Uri().Open(StorePageUri(kv::Platform::PackageId()));
            break;
        case RatingChoice::Never:
            Settings::ratingChoice = RatingChoice::Never;
            break;
    }
    Settings::Save();
}
