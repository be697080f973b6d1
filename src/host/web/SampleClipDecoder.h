// Decodes a sample file into a clip inside the wasm, so that every browser plays the same samples
// whatever codecs it has (iOS Safari has none for Ogg): Ogg Vorbis, or FLAC for the lowest notes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "host/SoundClip.h"

namespace kv {

// The clip named `path`, as 16-bit mono at the file's own rate (the first channel of a wider
// file); null when the bytes are neither an Ogg Vorbis nor a FLAC file.
AudioClip DecodeSampleClip(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace kv
