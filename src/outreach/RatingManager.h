// The prompt that asks the player to rate the app in the store: its countdown and the answer.
#pragma once

#include <cstdint>
#include <string>

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"
#include "core/RatingChoice.h"

class RatingManager : public ListeningComponent {
public:
    using RatingChoice = ::RatingChoice;

    // Tests ending with a level-up still to go before the next prompt; read from the store at start.
    int32_t modesLeft = 0;
    // Tests ending with a level-up between two prompts; set in the scene.
    int32_t popupInterval = 3;
    // The countdown has been read; nothing is written before.
    bool loaded = false;

    RatingManager();

    // Reads the countdown (the interval when none is stored).
    void Start() override;

    // The store page of the app with this package id: the device's store app on Android, the
    // software centre (GNOME Software, KDE Discover) through its AppStream id elsewhere.
    static std::string StorePageUri(const std::string& packageId);

private:
    void OnTestEnded(const GameEvents::TestEndedArgs& e);
    void OnRatingButtonPressed(RatingChoice choice);
    void HandlePopup();
    void Save();
};
