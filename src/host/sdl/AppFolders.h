// The desktop app's folders: the player's data, the private temporary cache, the built assets.
#pragma once

#include <filesystem>
#include <ostream>

namespace kv {

struct AppFolders {
    std::filesystem::path data;    // "preferences.json", "analytics.jsonl"
    std::filesystem::path cache;   // files that may be discarded ("sharedimg.png"), mode 0700
    std::filesystem::path assets;  // fonts, icons, samples, the localization table

    // Data: `dataOverride` if given, else $KEYVORA_DATA_DIR, else SDL's per-user folder for the
    // app. Cache: "cache" inside an overridden data folder (so test runs stay inside it), else
    // $XDG_CACHE_HOME/keyvora or ~/.cache/keyvora. Both are created when missing, with every
    // missing parent, readable by the user only (0700).
    static AppFolders Resolve(const std::filesystem::path& dataOverride);
    // The data folder alone, as Resolve finds it, made by nobody but SDL (which makes its own
    // per-user folder when asked for it).
    static std::filesystem::path DataFolder(const std::filesystem::path& dataOverride);
    // The assets of the running executable: FindAssets from its folder, $KEYVORA_ASSETS_DIR and stderr.
    static std::filesystem::path DefaultAssets();
    // The assets folder for an executable in `executableFolder`: `environment` alone when not
    // empty; else "assets" beside the executable (the build tree), else "../share/keyvora" from
    // it (an installed or unpacked package, wherever its prefix is). A folder counts when it holds
    // the localization table. When none does, says on `err` where it looked and returns the
    // first place, so the app still runs, with what it cannot load left out.
    static std::filesystem::path FindAssets(const std::filesystem::path& executableFolder,
                                            const std::filesystem::path& environment, std::ostream& err);
};

}  // namespace kv
