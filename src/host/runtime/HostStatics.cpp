// The statics of the host layer, put back for a fresh world.
#include "host/runtime/HostStatics.h"

#include "host/text/Localization.h"
#include "host/runtime/Random.h"

namespace kv {

void ResetHostStatics() {
    Localization::Clear();
    Random::Seed(0);
}

}  // namespace kv
