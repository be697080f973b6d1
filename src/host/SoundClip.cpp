// Small queries on a sound clip.
#include "host/SoundClip.h"

namespace kv {

std::string SoundClip::Name() const {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

double SoundClip::DurationSeconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
}

}  // namespace kv
