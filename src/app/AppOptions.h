// The command line of the keyvora executable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

//   keyvora [--data DIR] [--seed N]                      the windowed app
//   keyvora --headless [--script FILE] [--seed N] [--data DIR]
//   keyvora --screenshot FILE.png [--script FILE] [--seed N] [--data DIR]
struct AppOptions {
    enum class Mode { Window, Headless, Screenshot, Help };

    Mode mode = Mode::Window;
    std::optional<std::filesystem::path> script;
    std::filesystem::path screenshot;
    std::optional<uint64_t> seed;
    // --data DIR, else the environment's KEYVORA_DATA_DIR; unset means the platform's own folder
    // (the windowed app) or preferences kept in memory (headless runs).
    std::optional<std::filesystem::path> dataDir;

    // Reads the arguments after the program name. On a mistake returns nothing and says what is
    // wrong in `error`. `environmentDataDir` is KEYVORA_DATA_DIR (null or empty when not set).
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, const char* environmentDataDir,
                                           std::string& error);
    static const char* Usage();
};
