// The statics of the host layer, put back for a fresh world (tests, a restart of the app).
#pragma once

namespace kv {

// Empties the localization table (back to English with no texts) and seeds the random source
// with 0, as a headless run without a seed does.
void ResetHostStatics();

}  // namespace kv
