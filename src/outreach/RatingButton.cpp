// One answer button of the rating prompt.
#include "outreach/RatingButton.h"

#include "core/GameEvents.h"

void RatingButton::ButtonPressed() { GameEvents::ratingButtonPressed.Invoke(choice); }
