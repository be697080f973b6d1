// A resource loader whose folders arrive when the test says so, over a loader that has them all.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/ResourceLoader.h"

namespace kvtest {

//   kv::HeadlessResourceLoader assets{KEYVORA_ASSETS_DIR};
//   kvtest::LateFolderLoader late{assets};
//   late.Hold("Audio/Notes/Piano", 0.4f);  // 40 % in, no clips listed yet
//   ...
//   late.Arrive("Audio/Notes/Piano");      // all in: listed as the inner loader lists it
class LateFolderLoader : public kv::ResourceLoader {
public:
    explicit LateFolderLoader(kv::ResourceLoader& inner) : inner_(inner) {}

    // The folder is still on its way, `progress` of it in; it lists no clips until it arrives.
    void Hold(const std::string& folder, float progress = 0) { held_[folder] = progress; }
    void Arrive(const std::string& folder) { held_.erase(folder); }

    std::vector<kv::AudioClip> LoadAllClips(const std::string& folder) override {
        if (held_.contains(folder)) return {};
        return inner_.LoadAllClips(folder);
    }
    kv::AudioClip LoadClip(const std::string& path) override { return inner_.LoadClip(path); }
    float FolderProgress(const std::string& folder) override {
        const auto it = held_.find(folder);
        return it == held_.end() ? 1.0f : it->second;
    }
    void Prioritize(const std::string& folder) override { prioritized.push_back(folder); }

    // The folders asked for first, in the order asked.
    std::vector<std::string> prioritized;

private:
    kv::ResourceLoader& inner_;
    std::map<std::string, float> held_;
};

}  // namespace kvtest
