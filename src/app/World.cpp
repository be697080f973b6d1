// A fresh world for tests: every static of the app back to its value before loading.
#include "app/World.h"

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/PlayerProfile.h"
#include "core/Settings.h"
#include "core/Stats.h"
#include "modes/AccuracyTraining.h"
#include "notes/AudioManager.h"
#include "notes/NoteDatabase.h"

namespace {
// One step per static of the app; a subsystem with statics adds its step here.
constexpr void (*kResetSteps[])() = {
    &GameEvents::ClearAll,
    [] { GameManager::instance = nullptr; },
    &Settings::ResetToStartValues,
    &Stats::ResetToStartValues,
    &PlayerProfile::ResetToStartValues,
    &NoteDatabase::ResetToStartValues,
    [] { AudioManager::instance = nullptr; },
    [] { AccuracyTraining::instance = nullptr; },
};
}  // namespace

void ResetWorld() {
    for (auto step : kResetSteps) step();
}
