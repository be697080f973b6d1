// The keyvora executable: reads the command line and starts the app in its window or headless.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/HeadlessRun.h"
#include "app/Scene.h"
#include "host/sqlite/HistoryExport.h"
#include "host/text/PrintableText.h"
#include "host/sdl/AppFolders.h"
#include "host/sdl/SdlApp.h"

namespace {

// Carries the parsed options over field by field; without a data folder option, the folder keeps
// the default of SdlAppOptions.
int RunWindow(const AppOptions& options) {
    kv::SdlAppOptions window;
    if (options.dataDir) window.dataDir = *options.dataDir;
    // The flag sets a given seed of 0 apart from no seed, since both leave 0 in the seed field.
    window.hasSeed = options.seed.has_value();
    window.seed = options.seed.value_or(0);
    window.renderer = options.renderer;
    window.startupTrace = options.startupTrace;
    window.latencyTrace = options.latencyTrace;
    window.uiTrace = options.uiTrace;
    window.closeAfterFrames = options.closeAfterFrames;
    window.closeScreenshot = options.windowScreenshot;
    return kv::RunWindowedApp(window, BuildScene);
}

int ExportHistory(const AppOptions& options) {
    const auto folder = options.dataDir ? *options.dataDir : kv::AppFolders::DataFolder({});
    // Filled through the reference parameter. An empty string returned from the export means
    // success, and any other text is the problem to show.
    size_t rows = 0;
    if (const auto problem = kv::ExportHistory(folder, options.exportHistory, rows); !problem.empty()) {
        std::cerr << "keyvora: " << problem << "\n";
        return 1;
    }
    std::cerr << "keyvora: " << rows << " answers written to '" << kv::PrintableText(options.exportHistory.string())
              << "'\n";
    return 0;
}

}  // namespace

// The exit status tells a script what happened: 2 for a command line that does not parse, 1 for a
// failed export, otherwise the result of the chosen run.
int main(int argc, char** argv) {
    std::string error;
    // Skips the program's own name. getenv gives null when the variable is unset, and Parse
    // receives that null as it is.
    const auto options = AppOptions::Parse({argv + 1, argv + argc}, std::getenv("KEYVORA_DATA_DIR"), error);
    if (!options) {
        std::cerr << "keyvora: " << error << "\n\n" << AppOptions::Usage();
        return 2;
    }
    switch (options->mode) {
        case AppOptions::Mode::Help:
            std::cout << AppOptions::Usage();
            return 0;
        case AppOptions::Mode::Window:
            return RunWindow(*options);
        case AppOptions::Mode::ExportHistory:
            return ExportHistory(*options);
        case AppOptions::Mode::Headless:
        case AppOptions::Mode::Screenshot:
            return RunHeadless(*options, std::cerr);
    }
    // Reached only by a mode value outside the cases above, since each of them returns.
    return 2;
}
