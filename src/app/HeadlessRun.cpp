// The command-line headless run.
#include "app/HeadlessRun.h"

#include <sstream>

#include "app/Scene.h"
#include "host/storage/DataFolderLock.h"
#include "host/storage/FilePreferenceStore.h"
#include "host/storage/FileSystem.h"
#include "host/text/PrintableText.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/Script.h"
#include "host/sdl/AppFolders.h"
#include "host/sdl/SdlApp.h"

namespace {

// Reads and checks the script; false (after saying why) when it cannot run.
bool LoadScript(const std::filesystem::path& file, kv::Script& script, std::ostream& err) {
    std::string text;
    if (auto error = kv::FileSystem::Native().ReadFile(file, text)) {
        err << "keyvora: cannot read the script '" << kv::PrintableText(file.string()) << "': " << error.message()
            << '\n';
        return false;
    }
    std::istringstream in(text);
    std::vector<kv::Script::Problem> problems;
    script = kv::Script::Parse(in, problems);
    for (const auto& problem : problems) err << problem.ToString() << '\n';
    return problems.empty();
}

// Takes the data folder (made if missing) for this run. A folder that cannot be made or locked
// is left to the preference store, which says why its saves fail.
kv::DataFolderLock TakeDataFolder(const std::filesystem::path& folder) {
    auto& fs = kv::FileSystem::Native();
    if (!fs.Exists(folder) && fs.CreateFolders(folder, std::filesystem::perms::owner_all)) return {};
    return kv::DataFolderLock(folder);
}

}  // namespace

int RunHeadless(const AppOptions& options, std::ostream& err) {
    kv::HeadlessHost::RemoveStaleCacheFolders();
    kv::Script script;
    if (options.script && !LoadScript(*options.script, script, err)) return 2;

    kv::DataFolderLock lock;
    if (options.dataDir) {
        lock = TakeDataFolder(*options.dataDir);
        if (lock.inUse()) {
            err << "keyvora: the data folder '" << kv::PrintableText(options.dataDir->string())
                << "' is in use by another Keyvora; nothing was run or saved\n";
            return 2;
        }
    }

    kv::HeadlessHost::Options hostOptions;
    hostOptions.buildScene = BuildScene;
    hostOptions.assetsRoot = kv::AppFolders::DefaultAssets();
    hostOptions.dataDir = options.dataDir;
    hostOptions.seed = options.seed.value_or(0);
    hostOptions.idle = options.idle;
    // What the app captures (a shared screenshot) is drawn by the real renderer, off-screen.
    hostOptions.renderer = [](const kv::Element& root) {
        return kv::RenderScenePicture(root, kv::kDefaultWindowWidth, kv::kDefaultWindowHeight);
    };
    kv::HeadlessHost host(std::move(hostOptions));
    host.Start();

    if (const auto problem = script.Run(host)) {
        err << problem->ToString() << '\n';
        return 2;
    }
    int status = 0;
    if (options.mode == AppOptions::Mode::Screenshot) {
        host.RunSeconds(1.0);
        if (!kv::RenderSceneToPng(host.runtime(), options.screenshot)) status = 1;
    }
    host.Notice(kv::HeadlessHost::AppNotice::Quit);
    // The history says itself which answers it could not keep.
    const bool answersKept = host.history().Finish();
    const auto* file = dynamic_cast<const kv::FilePreferenceStore*>(&host.prefs());
    if (file && !file->lastFlushSucceeded()) {
        err << "keyvora: the closing save failed; what this run changed is lost\n";
        return kExitSaveFailed;
    }
    return answersKept ? status : kExitSaveFailed;
}
