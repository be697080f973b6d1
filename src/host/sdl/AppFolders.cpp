// Locating and creating the app's folders.
#include "host/sdl/AppFolders.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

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

void CreatePrivate(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 error);
}

}  // namespace

AppFolders AppFolders::Resolve(const std::filesystem::path& dataOverride) {
    AppFolders folders;
    std::filesystem::path data = dataOverride.empty() ? FromEnv("KEYVORA_DATA_DIR") : dataOverride;
    const bool overridden = !data.empty();
    folders.data = overridden ? data : PrefPath();
    folders.cache = overridden ? folders.data / "cache" : UserCache();
    std::error_code error;
    std::filesystem::create_directories(folders.data, error);
    CreatePrivate(folders.cache);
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
