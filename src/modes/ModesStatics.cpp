// The statics of the modes layer, put back for a fresh world.
#include "modes/ModesStatics.h"

#include "modes/AccuracyTraining.h"
#include "modes/SpeedTraining.h"

void ResetModesStatics() {
    AccuracyTraining::instance = nullptr;
    SpeedTraining::instance = nullptr;
}
