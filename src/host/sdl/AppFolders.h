// The desktop app's folders: the player's data, the private temporary cache, the built assets.
#pragma once

#include <filesystem>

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
    // $KEYVORA_ASSETS_DIR, else "assets" beside the executable (where the build puts them).
    static std::filesystem::path DefaultAssets();
};

}  // namespace kv
