// The tutorial overlay's button that steps to the next slide.
#include "screens/TutorialNextButton.h"

#include "core/GameEvents.h"

void TutorialNextButton::ButtonPressed() { GameEvents::tutorialNextButtonPressed.Invoke(); }
