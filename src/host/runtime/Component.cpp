// Component registration and its routine calls, forwarded to the runtime it lives in.
#include "host/runtime/Component.h"

#include "host/runtime/Runtime.h"

namespace kv {

Component::Component() {
    // With no runtime the pointer stays null, and the calls below that test it do nothing.
    if (!Runtime::HasCurrent()) return;
    runtime_ = &Runtime::Current();
    runtime_->lifecycle().Register(*this);
}

Component::~Component() {
    if (!runtime_) return;
    // Stops the routines this component owns, so that none resumes for an object that is gone.
    runtime_->routines().StopAll(this);
    runtime_->lifecycle().Unregister(*this);
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // Set before the lifecycle is told, so that it finds the new state.
    enabled_ = on;
    if (runtime_) runtime_->lifecycle().EnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A component created before any runtime uses the current one.
    Runtime& runtime = runtime_ ? *runtime_ : Runtime::Current();
    return runtime.routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (runtime_) runtime_->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (runtime_) runtime_->routines().StopAll(this);
}

}  // namespace kv
