// Lists clip files into sample-less clips named by their resource paths.
#include "host/headless/HeadlessResourceLoader.h"

#include <memory>

#include "host/storage/ClipFiles.h"

namespace kv {

namespace {
// Turns the clip files found below the assets folder into SoundClip objects that have only their
// path filled in. Both load methods look the files up anew on each call and pass the resource path
// found through NamedClip.
AudioClip NamedClip(const std::string& resourcePath) {
    auto clip = std::make_shared<SoundClip>();
    clip->path = resourcePath;
    return clip;
}
}  // namespace

HeadlessResourceLoader::HeadlessResourceLoader(std::filesystem::path assetsRoot) : assetsRoot_(std::move(assetsRoot)) {}

std::vector<AudioClip> HeadlessResourceLoader::LoadAllClips(const std::string& folder) {
    std::vector<AudioClip> clips;
    for (const auto& file : ListClipFiles(assetsRoot_, folder)) clips.push_back(NamedClip(file.resourcePath));
    return clips;
}

AudioClip HeadlessResourceLoader::LoadClip(const std::string& path) {
    const auto file = FindClipFile(assetsRoot_, path);
    // A path without a file gives a null clip, so callers must check.
    return file ? NamedClip(file->resourcePath) : nullptr;
}

}  // namespace kv
