// The command-line headless run.
#include "app/HeadlessRun.h"

#include <fstream>

#include "app/Scene.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/Script.h"
#include "host/sdl/AppFolders.h"
#include "host/sdl/SdlApp.h"

namespace {

// Reads and checks the script; false (after saying why) when it cannot run.
bool LoadScript(const std::filesystem::path& file, kv::Script& script, std::ostream& err) {
    std::ifstream in(file);
    if (!in) {
        err << "keyvora: cannot read the script '" << file.string() << "'\n";
        return false;
    }
    std::vector<kv::Script::Problem> problems;
    script = kv::Script::Parse(in, problems);
    for (const auto& problem : problems) err << problem.ToString() << '\n';
    return problems.empty();
}

}  // namespace

int RunHeadless(const AppOptions& options, std::ostream& err) {
    kv::Script script;
    if (options.script && !LoadScript(*options.script, script, err)) return 2;

    kv::HeadlessHost::Options hostOptions;
    hostOptions.buildScene = BuildScene;
    hostOptions.assetsRoot = kv::AppFolders::DefaultAssets();
    hostOptions.dataDir = options.dataDir;
    hostOptions.seed = options.seed.value_or(0);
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
    return status;
}
