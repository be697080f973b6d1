// The touch input module registers itself as part of the runtime's input gate.
#include "host/TouchInputModule.h"

#include "host/Runtime.h"

namespace kv {

TouchInputModule::TouchInputModule() {
    if (Runtime::HasCurrent()) Runtime::Current().SetInputGate(Runtime::Current().inputDispatcher(), this);
}

TouchInputModule::~TouchInputModule() {
    if (Runtime::HasCurrent() && Runtime::Current().inputModule() == this)
        Runtime::Current().SetInputGate(Runtime::Current().inputDispatcher(), nullptr);
}

}  // namespace kv
