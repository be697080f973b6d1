// Headless sound output: plays nothing, records every clip with the clock time it was played at.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "host/SoundOutput.h"

namespace kv {

class RecordingSoundOutput : public SoundOutput {
public:
    struct Entry {
        double time = 0;   // the frame clock when the clip was played
        std::string path;  // the clip's resource path, as "Audio/Notes/Piano/C4" or "correctSound"
    };

    void Play(const AudioClip& clip) override;

    const std::vector<Entry>& played() const { return played_; }
    void Clear() { played_.clear(); }
    // One clip a line: the time with three decimals, a space, the path.
    void Write(std::ostream& out) const;

private:
    std::vector<Entry> played_;
};

}  // namespace kv
