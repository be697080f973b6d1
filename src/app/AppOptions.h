// The command line of the keyvora executable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/RendererKind.h"

//   keyvora [--data DIR] [--seed N] [window options]     the windowed app
//   keyvora --headless [--idle] [--script FILE] [--seed N] [--data DIR]
//   keyvora --screenshot FILE.png [--script FILE] [--seed N] [--data DIR]
//   keyvora --export-history FILE.csv [--data DIR]
struct AppOptions {
    enum class Mode { Window, Headless, Screenshot, ExportHistory, Help };

    Mode mode = Mode::Window;
    std::optional<std::filesystem::path> script;
    std::filesystem::path screenshot;
    std::filesystem::path exportHistory;  // --export-history FILE.csv
    std::optional<uint64_t> seed;
    // --idle: the headless host runs frames only as the window would (when input comes or
    // something animates or is due), its clock moving on between them.
    bool idle = false;
    // --data DIR, else the environment's KEYVORA_DATA_DIR; unset means the platform's own folder
    // (the windowed app) or preferences kept in memory (headless runs).
    std::optional<std::filesystem::path> dataDir;

    // Options of the windowed app only, for tests, benchmarks and odd displays.
    std::optional<kv::RendererKind> renderer;  // --renderer software|accelerated: not the automatic choice
    bool startupTrace = false;                 // --startup-trace: start-up milestones on stderr
    bool latencyTrace = false;                 // --latency-trace: input and first-sample instants on stderr
    std::filesystem::path uiTrace;             // --ui-trace FILE: panels, controls, clicks and sounds to FILE
    int closeAfterFrames = 0;                  // --close-after-frames N: close N frames after the splash
    std::filesystem::path windowScreenshot;    // --window-screenshot FILE.png: the window just before that close

    // Reads the arguments after the program name. On a mistake returns nothing and says what is
    // wrong in `error`. `environmentDataDir` is KEYVORA_DATA_DIR (null or empty when not set).
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, const char* environmentDataDir,
                                           std::string& error);
    static const char* Usage();
};
