// The touch dispatcher registers itself as the runtime's input gate.
#include "host/TouchDispatcher.h"

#include "host/Runtime.h"

namespace kv {

TouchDispatcher::TouchDispatcher() {
    if (Runtime::HasCurrent()) Runtime::Current().SetInputGate(this, Runtime::Current().inputModule());
}

TouchDispatcher::~TouchDispatcher() {
    if (Runtime::HasCurrent() && Runtime::Current().inputDispatcher() == this)
        Runtime::Current().SetInputGate(nullptr, Runtime::Current().inputModule());
}

}  // namespace kv
