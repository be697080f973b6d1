// Fuzzes the headless script reader and the echo of input in its messages: any bytes give steps
// or problems, and no problem carries a control character or runs long.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/Script.h"

namespace {

// No C0 control or DEL byte, and no C1 control in UTF-8 (0xC2 0x80..0x9F).
bool Printable(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return false;
        if (c == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<kv::Script::Problem> problems;
    const kv::Script script = kv::Script::Parse(in, problems);
    if (!problems.empty() && !script.steps().empty()) __builtin_trap();
    for (const auto& problem : problems) {
        const std::string message = problem.ToString();
        if (!Printable(message) || message.size() > 400) __builtin_trap();
    }
    return 0;
}
