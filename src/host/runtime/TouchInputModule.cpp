// The touch input module registers itself as part of its runtime's input gate.
#include "host/runtime/TouchInputModule.h"

#include "host/runtime/Runtime.h"

namespace kv {

TouchInputModule::TouchInputModule() {
    if (Runtime* r = runtime()) r->input().SetInputModule(this);
}

TouchInputModule::~TouchInputModule() {
    if (Runtime* r = runtime()) r->input().ForgetGatePart(this);
}

}  // namespace kv
