// Headless resources: lists the sound clips of the assets by resource name without decoding them.
#pragma once

#include <filesystem>

#include "host/ResourceLoader.h"

namespace kv {

// Each clip carries its resource path and no samples: the headless host plays nothing, so
// scenario tests see every clip of the real assets and load them in a few milliseconds.
class HeadlessResourceLoader : public ResourceLoader {
public:
    explicit HeadlessResourceLoader(std::filesystem::path assetsRoot);

    std::vector<AudioClip> LoadAllClips(const std::string& folder) override;
    AudioClip LoadClip(const std::string& path) override;

private:
    std::filesystem::path assetsRoot_;
};

}  // namespace kv
