// A fresh world for tests: every static of the app back to its value before loading.
#include "app/World.h"

#include "core/CoreStatics.h"
#include "host/runtime/HostStatics.h"
#include "modes/ModesStatics.h"
#include "notes/NotesStatics.h"

namespace {
// The layers with statics, bottom up; a new layer with statics adds its reset here.
constexpr void (*kLayerResets[])() = {
    &kv::ResetHostStatics,
    &ResetCoreStatics,
    &ResetNotesStatics,
    &ResetModesStatics,
};
}  // namespace

void ResetWorld() {
    for (auto reset : kLayerResets) reset();
}
