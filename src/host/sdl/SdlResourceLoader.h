// Real resources: decodes the sound clips of the assets into 16-bit mono PCM on worker threads.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "host/ResourceLoader.h"

namespace kv {

// Clips keep their file's own sample rate; the mixer opens at the samples' rate, so no clip is
// converted or doubled. A file that cannot be decoded is left out (a missing sample plays nothing).
class SdlResourceLoader : public ResourceLoader {
public:
    explicit SdlResourceLoader(std::filesystem::path assetsRoot);
    ~SdlResourceLoader() override;
    SdlResourceLoader(const SdlResourceLoader&) = delete;
    SdlResourceLoader& operator=(const SdlResourceLoader&) = delete;

    // Starts decoding every clip under the folder in the background, so that the loads that
    // follow (before the first frame) only wait for what is not done yet.
    void Prefetch(const std::string& folder);

    std::vector<AudioClip> LoadAllClips(const std::string& folder) override;
    AudioClip LoadClip(const std::string& path) override;

private:
    void WaitForPrefetch();

    std::filesystem::path assetsRoot_;
    std::jthread prefetch_;
    std::map<std::string, AudioClip> decoded_;  // by resource path; the prefetch's, read after joining it
};

}  // namespace kv
