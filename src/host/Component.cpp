// Component registration and its routine calls, forwarded to the runtime it lives in.
#include "host/Component.h"

#include "host/Runtime.h"

namespace kv {

// Ties a component's lifetime to a runtime: construction registers it with the current one, if
// there is one, and destruction takes it out again.
Component::Component() {
    if (Runtime::HasCurrent()) Runtime::Current().Register(this);
}

Component::~Component() {
    if (runtime_) {
        // Routines go first, while the component is still registered with the runtime.
        runtime_->StopAll(this);
        runtime_->Unregister(this);
    }
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (runtime_) runtime_->EnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A component that has no runtime of its own starts its routine on the current one.
    Runtime& runtime = runtime_ ? *runtime_ : Runtime::Current();
    return runtime.Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (runtime_) runtime_->Stop(handle);
}

void Component::StopAllRoutines() {
    if (runtime_) runtime_->StopAll(this);
}

}  // namespace kv
