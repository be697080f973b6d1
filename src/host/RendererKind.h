// The two kinds of renderer a window can draw with (software or the GPU), and their names on the command line.
#pragma once

#include <optional>
#include <string_view>

namespace kv {

enum class RendererKind { Software, Accelerated };

// "software" or "accelerated"; nothing for any other word.
inline std::optional<RendererKind> RendererKindNamed(std::string_view name) {
    if (name == "software") return RendererKind::Software;
    if (name == "accelerated") return RendererKind::Accelerated;
    return std::nullopt;
}

}  // namespace kv
