// The touch input module registers itself as part of its runtime's input gate.
#include "host/TouchInputModule.h"

#include "host/Runtime.h"

namespace kv {

TouchInputModule::TouchInputModule() {
    if (Runtime* r = runtime()) r->input().SetInputModule(this);
}

TouchInputModule::~TouchInputModule() {
    if (Runtime* r = runtime()) r->input().ForgetGatePart(this);
}

}  // namespace kv
