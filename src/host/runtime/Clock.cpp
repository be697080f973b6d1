// The frame clock, read from the current runtime (zero before any runtime exists).
#include "host/runtime/Clock.h"

#include "host/runtime/Runtime.h"

namespace kv {

double Clock::time() { return Runtime::HasCurrent() ? Runtime::Current().time() : 0.0; }
float Clock::deltaTime() { return Runtime::HasCurrent() ? Runtime::Current().deltaTime() : 0.0f; }
long Clock::frameCount() { return Runtime::HasCurrent() ? Runtime::Current().frameCount() : 0; }

}  // namespace kv
