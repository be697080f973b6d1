// Keeps touch input off until the host's start-up splash screen has finished.
#include "core/BlockInputDuringSplash.h"

#include "host/runtime/TouchDispatcher.h"
#include "host/runtime/TouchInputModule.h"
#include "host/Platform.h"

void BlockInputDuringSplash::Update() {
    if (!kv::Platform::SplashFinished()) return;
    if (es) es->SetEnabled(true);
    if (sim) sim->SetEnabled(true);
    SetEnabled(false);
}
