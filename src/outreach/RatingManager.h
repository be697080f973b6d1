// The prompt that asks the player to rate the app in the store.
#pragma once

#include "core/RatingChoice.h"

class RatingManager {
public:
    using RatingChoice = ::RatingChoice;
};
