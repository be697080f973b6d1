// The statics of the modes layer, put back for a fresh world.
#include "modes/ModesStatics.h"

#include "modes/AccuracyTraining.h"

void ResetModesStatics() { AccuracyTraining::instance = nullptr; }
