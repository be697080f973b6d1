// Fuzzes the answer history's opening: whatever bytes stand at its name, the history opens, keeps
// an answer, and either keeps the file or sets it aside byte for byte.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "host/sqlite/SqliteAnswerHistory.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "keyvora-fuzz-history-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) __builtin_trap();
        // The history says on stderr what it set aside; thousands of such lines a second say nothing.
        std::cerr.rdbuf(nullptr);
        return fs::path(pattern) / "data";
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& folder = Folder();
    fs::remove_all(folder);
    fs::create_directory(folder);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder / kv::SqliteAnswerHistory::kFileName, std::ios::binary) << bytes;
    kv::SqliteAnswerHistory::Options options;
    options.busyTimeout = std::chrono::milliseconds(0);
    options.finishWait = std::chrono::milliseconds(0);
    // A session no fuzzed file is likely to hold rows of.
    kv::SqliteAnswerHistory history(folder, 4242424242424242, kv::FileSystem::Native(), options);
    history.Append({1000, 0, "accuracy", "C", 4, "Piano", "D", false, 812});
    const auto rows = history.Read(0, true);
    const fs::path keptAs = history.setAsidePath();
    if (rows.size() != 1) __builtin_trap();
    if (!keptAs.empty() && ReadAll(keptAs) != bytes) __builtin_trap();
    return 0;
}
