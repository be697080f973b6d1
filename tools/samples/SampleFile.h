// Writes the app's sound files, mono 16-bit PCM as Ogg Vorbis, and reads them back, through libsndfile.
#pragma once

#include <filesystem>
#include <vector>

namespace keyvora::samples {

// The extension of every sound file written, note samples and feedback clips alike.
inline constexpr const char* kSampleExtension = ".ogg";

// Throws std::runtime_error when the file cannot be written.
void WriteSample(const std::filesystem::path& path, const std::vector<short>& pcm, int sampleRate);

// The file's first channel as decoded, in -1..1; throws std::runtime_error when it cannot be read.
std::vector<float> ReadSample(const std::filesystem::path& path);

}  // namespace keyvora::samples
