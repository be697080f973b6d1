// Decodes an Ogg Vorbis file into a clip inside the wasm, so that every browser plays the same
// samples whatever codecs it has (iOS Safari has none for Ogg).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "host/SoundClip.h"

namespace kv {

// The clip named `path`, as 16-bit mono at the file's own rate (the first channel of a wider
// file); null when the bytes are no Ogg Vorbis file.
AudioClip DecodeOggClip(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace kv
