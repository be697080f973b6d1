// Locating and creating the app's folders.
#include "host/sdl/AppFolders.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

#include "host/FileSystem.h"

namespace kv {

namespace {

std::filesystem::path FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path PrefPath() {
    char* pref = SDL_GetPrefPath("Keyvora", "Keyvora");
    if (!pref) return std::filesystem::current_path() / "keyvora-data";
    std::filesystem::path path(pref);
    SDL_free(pref);
    return path;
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
    if (auto env = FromEnv("KEYVORA_ASSETS_DIR"); !env.empty()) return env;
    char* base = SDL_GetBasePath();
    if (!base) return std::filesystem::current_path() / "assets";
    std::filesystem::path path(base);
    SDL_free(base);
    return path / "assets";
}

}  // namespace kv
