// Locating and creating the app's folders.
#include "host/sdl/AppFolders.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // An empty value means unset (XDG Base Directory); SDL would put the folder at the root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) ::unsetenv("XDG_DATA_HOME");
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

// The cache may be an older folder made with the umask's mode. A link the player put there is
// theirs to point where they like: what it points to keeps its mode.
void MakePrivate(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    ::fchmod(fd, 0700);
    ::close(fd);
}

}  // namespace

AppFolders AppFolders::Resolve(const std::filesystem::path& dataOverride) {
    AppFolders folders;
    const bool overridden = !dataOverride.empty() || !FromEnv("KEYVORA_DATA_DIR").empty();
    folders.data = DataFolder(dataOverride);
    folders.cache = overridden ? folders.data / "cache" : UserCache();
    CreatePrivate(folders.data);
    CreatePrivate(folders.cache);
    MakePrivate(folders.cache);
    folders.assets = DefaultAssets();
    return folders;
}

std::filesystem::path AppFolders::DataFolder(const std::filesystem::path& dataOverride) {
    if (!dataOverride.empty()) return dataOverride;
    if (auto data = FromEnv("KEYVORA_DATA_DIR"); !data.empty()) return data;
    return PrefPath();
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
