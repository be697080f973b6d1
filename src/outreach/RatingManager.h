// The prompt that asks the player to rate the app in the store.
#pragma once

class RatingManager {
public:
    // The player's answer to the rating prompt.
    enum class RatingChoice { Later = 0, Now = 1, Never = 2 };
};
