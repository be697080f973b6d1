// The statics of the host layer, put back for a fresh world.
#include "host/HostStatics.h"

#include "host/Localization.h"
#include "host/Random.h"

namespace kv {

void ResetHostStatics() {
    Localization::Clear();
    Random::Seed(0);
}

}  // namespace kv
