// The one sound source: every clip plays once from its start, mixed over what still sounds.
#pragma once

#include "host/SoundClip.h"

namespace kv {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Plays the clip once from its start; never stops or cuts another clip. A null clip plays nothing.
    virtual void Play(const AudioClip& clip) = 0;
};

}  // namespace kv
