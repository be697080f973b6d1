// Writes a mono 16-bit FLAC file with libsndfile.
#pragma once

#include <filesystem>
#include <vector>

namespace keyvora::samples {

// Throws std::runtime_error when the file cannot be written.
void WriteFlac(const std::filesystem::path& path, const std::vector<short>& pcm, int sampleRate);

}  // namespace keyvora::samples
