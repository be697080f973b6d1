// Loads resources of the app's assets by folder.
#pragma once

#include <string>
#include <vector>

#include "host/SoundClip.h"

namespace kv {

class ResourceLoader {
public:
    virtual ~ResourceLoader() = default;
    // Every sound clip of the folder (relative to the assets root, as "Audio/Notes/Piano"), each
    // with its resource name (file name without extension), in file-name order. A missing folder
    // gives an empty list.
    virtual std::vector<AudioClip> LoadAllClips(const std::string& folder) = 0;
    // One clip by resource path without extension, or null if there is none.
    virtual AudioClip LoadClip(const std::string& path) = 0;
    // How much of the folder's clips has arrived, 0 to 1; 1 once LoadAllClips gives all of them.
    virtual float FolderProgress([[maybe_unused]] const std::string& folder) { return 1.0f; }
    // Asks that the folder's clips come before the others still on their way.
    virtual void Prioritize([[maybe_unused]] const std::string& folder) {}
};

}  // namespace kv
