// Writes a 24-bit RGB picture as a PNG file without any image library (stored, uncompressed deflate).
#pragma once

#include <filesystem>

#include "host/ScreenCapture.h"

namespace kv {

// False when the picture is empty or malformed, or the file could not be written; the file is
// then as it was.
bool WritePngFile(const Picture& picture, const std::filesystem::path& path);

}  // namespace kv
