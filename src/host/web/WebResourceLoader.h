// Sound clips in the browser. The few clips the first screen needs are in the preloaded assets and
// are decoded at once; the note samples stream in behind the first screen, one pack per
// instrument, and are decoded one clip a task as they arrive, so that frames go on meanwhile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "host/ResourceLoader.h"

namespace kv {

class WebResourceLoader : public ResourceLoader {
public:
    // The packs and their clips, and the other files that come after the first screen, are listed
    // in the assets' "samples.json" (written with the site).
    // Streaming starts when the app first asks about them, so that its first wishes count.
    explicit WebResourceLoader(std::filesystem::path assetsRoot);
    ~WebResourceLoader() override;
    WebResourceLoader(const WebResourceLoader&) = delete;
    WebResourceLoader& operator=(const WebResourceLoader&) = delete;

    std::vector<AudioClip> LoadAllClips(const std::string& folder) override;
    AudioClip LoadClip(const std::string& path) override;
    float FolderProgress(const std::string& folder) override;
    void Prioritize(const std::string& folder) override;

    // From the page: the share of the pack's bytes that arrived (0 to 1), and one clip's file.
    void PackProgress(std::size_t folder, double received);
    void ClipArrived(std::size_t folder, std::size_t clip, std::span<const uint8_t> bytes);

private:
    struct Folder {
        std::string path;                   // "Audio/Notes/Piano"
        std::vector<std::string> names;     // the clips' names in file-name order, as "A#4"
        std::vector<AudioClip> clips;       // by the same index; null until decoded (or undecodable)
        std::size_t decoded = 0;
        double received = 0;
    };

    void ReadIndex();
    void StartStreaming();
    const Folder* FindFolder(const std::string& path) const;
    // The folder's place in the index, which is also its pack's number on the page.
    int PackIndex(const Folder& folder) const;

    std::filesystem::path assetsRoot_;
    std::vector<Folder> folders_;
    std::string index_;  // the index's text until streaming starts
    std::map<std::string, AudioClip> loose_;  // clips loaded by LoadClip, by resource path
};

}  // namespace kv
