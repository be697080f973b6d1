// The statics of the modes layer, put back for a fresh world.
#include "modes/ModesStatics.h"

#include "modes/AccuracyTraining.h"
#include "modes/SpeedTraining.h"
#include "modes/Test.h"

void ResetModesStatics() {
    AccuracyTraining::instance = nullptr;
    SpeedTraining::instance = nullptr;
    Test::instance = nullptr;
}
