// Locating and creating the app's folders.
#include "host/sdl/AppFolders.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <system_error>
#include <vector>

#include "host/storage/FileSystem.h"
#include "host/text/PrintableText.h"
#include "host/sdl/SdlDeleter.h"

namespace kv {

namespace {

// Where an install puts the assets, relative to its executable's folder (from the install rules).
constexpr const char* kInstalledAssets = KEYVORA_INSTALLED_ASSETS;

std::filesystem::path FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path PrefPath() {
    const OwnedSdlString pref(SDL_GetPrefPath("Keyvora", "Keyvora"));
    if (!pref) return std::filesystem::current_path() / "keyvora-data";
    return std::filesystem::path(pref.get());
}

std::filesystem::path UserCache() {
    if (auto xdg = FromEnv("XDG_CACHE_HOME"); !xdg.empty()) return xdg / "keyvora";
    if (auto home = FromEnv("HOME"); !home.empty()) return home / ".cache" / "keyvora";
    return std::filesystem::temp_directory_path() / "keyvora-cache";
}

// Every folder made on the way is the user's only (0700), whatever the umask; a failure shows
// later, where the folder is written.
void CreatePrivate(const std::filesystem::path& folder) {
    FileSystem::Native().CreateFolders(folder, std::filesystem::perms::owner_all);
}

}  // namespace

AppFolders AppFolders::Resolve(const std::filesystem::path& dataOverride) {
    AppFolders folders;
    std::filesystem::path data = dataOverride.empty() ? FromEnv("KEYVORA_DATA_DIR") : dataOverride;
    const bool overridden = !data.empty();
    folders.data = overridden ? data : PrefPath();
    folders.cache = overridden ? folders.data / "cache" : UserCache();
    CreatePrivate(folders.data);
    CreatePrivate(folders.cache);
    // The cache may be an older folder made with the umask's mode.
    std::error_code error;
    std::filesystem::permissions(folders.cache, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    folders.assets = DefaultAssets();
    return folders;
}

std::filesystem::path AppFolders::DefaultAssets() {
    std::filesystem::path folder = std::filesystem::current_path();
    if (const OwnedSdlString base{SDL_GetBasePath()}) folder = base.get();
    return FindAssets(folder, FromEnv("KEYVORA_ASSETS_DIR"), std::cerr);
}

std::filesystem::path AppFolders::FindAssets(const std::filesystem::path& executableFolder,
                                             const std::filesystem::path& environment, std::ostream& err) {
    std::vector<std::filesystem::path> places;
    if (!environment.empty()) {
        places = {environment};
    } else {
        places = {executableFolder / "assets", (executableFolder / kInstalledAssets).lexically_normal()};
    }
    std::error_code error;
    for (const auto& place : places) {
        if (std::filesystem::is_regular_file(place / "Localization.json", error)) return place;
    }
    err << "keyvora: the app's assets (its texts, fonts, pictures and sounds) are not in "
        << (environment.empty() ? "any of these folders" : "the folder KEYVORA_ASSETS_DIR names") << ":\n";
    // Whole paths (the point of the message), with control characters still escaped.
    for (const auto& place : places) err << "  " << PrintableText(place.string(), 4096) << '\n';
    err << "keyvora: reinstall Keyvora, or set KEYVORA_ASSETS_DIR to the folder that holds Localization.json\n";
    return places.front();
}

}  // namespace kv
