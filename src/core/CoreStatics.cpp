// The statics of the core layer, put back for a fresh world.
#include "core/CoreStatics.h"

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/PlayerProfile.h"
#include "core/Settings.h"
#include "core/Stats.h"
#include "core/TrainingNotes.h"

namespace {
// One step per static of the layer; a file with statics adds its step here.
constexpr void (*kResetSteps[])() = {
    &GameEvents::ClearAll,      [] { GameManager::instance = nullptr; }, &Settings::ResetToStartValues,
    &Stats::ResetToStartValues, &PlayerProfile::ResetToStartValues,      &TrainingNotes::EndPractice,
};
}  // namespace

void ResetCoreStatics() {
    for (auto step : kResetSteps) step();
}
