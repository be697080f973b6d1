// Headless sound output that keeps a log of what would have sounded.
#include "host/headless/RecordingSoundOutput.h"

#include <fmt/format.h>

#include "host/runtime/Clock.h"

namespace kv {

void RecordingSoundOutput::Play(const AudioClip& clip) {
    if (!clip) return;  // a missing clip plays nothing, so nothing sounded
    played_.push_back({Clock::time(), clip->path});
}

void RecordingSoundOutput::Write(std::ostream& out) const {
    for (const auto& entry : played_) out << fmt::format("{:.3f} {}\n", entry.time, entry.path);
}

}  // namespace kv
