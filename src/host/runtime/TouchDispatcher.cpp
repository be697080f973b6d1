// The touch dispatcher registers itself as part of its runtime's input gate.
#include "host/runtime/TouchDispatcher.h"

#include "host/runtime/Runtime.h"

namespace kv {

TouchDispatcher::TouchDispatcher() {
    if (Runtime* r = runtime()) r->input().SetInputDispatcher(this);
}

TouchDispatcher::~TouchDispatcher() {
    if (Runtime* r = runtime()) r->input().ForgetGatePart(this);
}

}  // namespace kv
