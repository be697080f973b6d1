// Streaming the note samples into the browser, and the preloaded clips, all decoded inside the wasm.
#include "host/web/WebResourceLoader.h"

#include <emscripten.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/storage/ClipFiles.h"
#include "host/web/SampleClipDecoder.h"
#include "host/web/WebPage.h"

namespace {

EM_JS_DEPS(keyvora_web_samples, "$UTF8ToString");

kv::WebResourceLoader* gLoader = nullptr;

// The page fetches the packs (a pack marked on demand only once it is asked for), in the order of the
// index but for those asked for, one at a time (so the pack asked for first has the whole link; one
// asked for later stops the download of one that was not), reports each pack's bytes as they arrive,
// then hands its clips one by one to the app, which decodes them (Ogg Vorbis or FLAC, at the files'
// own rate) with its own decoder, one clip a task so that frames go on, while the next pack comes.
// The index's other files (the fallback font) come third in line and go straight into the assets
// folder. What fails to arrive is asked for again a little later.
EM_JS(void, keyvora_stream_samples, (const char* indexText, const char* assetsRoot), {
    const index = JSON.parse(UTF8ToString(indexText));
    const root = UTF8ToString(assetsRoot);
    const state = (Module.keyvoraSamples = {queue: [], asked: new Set(), current: null, index});
    index.packs.forEach((pack, i) => { if (!pack.onDemand) state.queue.push(i); });
    // Each arrival may change what a waiting screen shows, so it runs a frame.
    const wake = () => {
        if (Module.keyvoraWake) Module.keyvoraWake();
    };
    const hand = (packIndex, clipIndex, bytes) => {
        const pointer = _malloc(bytes.length);
        HEAPU8.set(bytes, pointer);
        _keyvora_clip_arrived(packIndex, clipIndex, pointer, bytes.length);
        _free(pointer);
        wake();
    };
    const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));
    const fetchOk = async (url, signal) => {
        const response = await fetch(url, {signal});
        if (!response.ok) throw new Error(url + ": " + response.status);
        return response;
    };
    const decodePack = async (packIndex, data) => {
        const pack = index.packs[packIndex];
        for (let c = 0; c < pack.clips.length; ++c) {
            const clip = pack.clips[c];
            await nextTask();
            hand(packIndex, c, data.subarray(clip.offset, clip.offset + clip.length));
        }
    };
    const fetchPack = async (packIndex, signal) => {
        const pack = index.packs[packIndex];
        const response = await fetchOk(pack.url, signal);
        const data = new Uint8Array(pack.bytes);
        const reader = response.body.getReader();
        let received = 0;
        for (;;) {
            const {done, value} = await reader.read();
            if (done) break;
            if (received + value.length > data.length) throw new Error(pack.url + ": longer than listed");
            data.set(value, received);
            received += value.length;
            _keyvora_pack_progress(packIndex, received / pack.bytes);
            wake();
        }
        if (received !== data.length) throw new Error(pack.url + ": shorter than listed");
        decodePack(packIndex, data).catch((error) => console.warn("keyvora: not decoded:", pack.url, error.message || error));
    };
    const fetchFile = async (file, signal) => {
        const data = new Uint8Array(await (await fetchOk(file.url, signal)).arrayBuffer());
        const path = root + "/" + file.path;
        FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
        FS.writeFile(path, data);
    };
    const next = () => {
        if (state.current || state.queue.length === 0) return;
        const item = state.queue.shift();
        const isPack = typeof item === "number";
        const controller = new AbortController();
        state.current = {item, controller};
        (isPack ? fetchPack(item, controller.signal) : fetchFile(item, controller.signal)).catch((error) => {
            if (isPack) _keyvora_pack_progress(item, 0);
            // Stopped for a pack asked for since: it comes again right after that one.
            if (controller.signal.aborted) return state.queue.splice(1, 0, item);
            console.warn("keyvora: not loaded yet:", error.message || error);
            setTimeout(() => { state.queue.push(item); next(); }, 3000);
        }).finally(() => { state.current = null; next(); });
    };
    state.next = next;
    // After the app's task that started this, so its first requests come first.
    setTimeout(() => {
        state.queue.splice(2, 0, ...(index.files || []));
        next();
    }, 0);
});

EM_JS(void, keyvora_prioritize_samples, (int packIndex), {
    const state = Module.keyvoraSamples;
    if (!state) return;
    let at = state.queue.indexOf(packIndex);
    // A pack on demand joins the line the first time it is asked for.
    if (at < 0 && state.index.packs[packIndex].onDemand && !state.asked.has(packIndex)) {
        state.asked.add(packIndex);
        at = state.queue.push(packIndex) - 1;
    }
    if (at < 0) return;
    if (at > 0) state.queue.unshift(state.queue.splice(at, 1)[0]);
    if (state.current && state.current.item !== packIndex) state.current.controller.abort();
    state.next();
});

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void keyvora_pack_progress(int folder, double received) {
    if (gLoader) gLoader->PackProgress(static_cast<std::size_t>(folder), received);
}

EMSCRIPTEN_KEEPALIVE void keyvora_clip_arrived(int folder, int clip, const uint8_t* bytes, int size) {
    if (gLoader && folder >= 0 && clip >= 0 && size >= 0)
        gLoader->ClipArrived(static_cast<std::size_t>(folder), static_cast<std::size_t>(clip),
                             {bytes, static_cast<std::size_t>(size)});
}

}  // extern "C"

namespace kv {

WebResourceLoader::WebResourceLoader(std::filesystem::path assetsRoot) : assetsRoot_(std::move(assetsRoot)) {
    gLoader = this;
    ReadIndex();
}

WebResourceLoader::~WebResourceLoader() {
    if (gLoader == this) gLoader = nullptr;
}

void WebResourceLoader::ReadIndex() {
    const std::string text = ReadText(assetsRoot_ / "samples.json");
    try {
        const auto index = nlohmann::json::parse(text);
        for (const auto& pack : index.at("packs")) {
            Folder folder;
            folder.path = pack.at("folder").get<std::string>();
            for (const auto& clip : pack.at("clips")) folder.names.push_back(clip.at("name").get<std::string>());
            folder.clips.resize(folder.names.size());
            folders_.push_back(std::move(folder));
        }
    } catch (const nlohmann::json::exception& error) {
        std::cerr << "keyvora: the samples' index is unreadable (" << error.what() << "); no note will sound\n";
        folders_.clear();
        return;
    }
    index_ = text;
}

void WebResourceLoader::StartStreaming() {
    if (index_.empty()) return;
    keyvora_stream_samples(index_.c_str(), assetsRoot_.c_str());
    index_.clear();
}

const WebResourceLoader::Folder* WebResourceLoader::FindFolder(const std::string& path) const {
    const auto it = std::find_if(folders_.begin(), folders_.end(), [&](const Folder& f) { return f.path == path; });
    return it == folders_.end() ? nullptr : &*it;
}

int WebResourceLoader::PackIndex(const Folder& folder) const { return static_cast<int>(&folder - folders_.data()); }

std::vector<AudioClip> WebResourceLoader::LoadAllClips(const std::string& folder) {
    StartStreaming();
    std::vector<AudioClip> clips;
    if (const Folder* found = FindFolder(folder)) {
        for (const auto& clip : found->clips)
            if (clip) clips.push_back(clip);
    }
    return clips;
}

AudioClip WebResourceLoader::LoadClip(const std::string& path) {
    if (const auto it = loose_.find(path); it != loose_.end()) return it->second;
    const auto file = FindClipFile(assetsRoot_, path);
    if (!file) return nullptr;
    const std::string bytes = ReadText(file->file);
    auto clip = DecodeSampleClip(path, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    if (!clip) return nullptr;
    return loose_[path] = clip;
}

float WebResourceLoader::FolderProgress(const std::string& folder) {
    StartStreaming();
    const Folder* found = FindFolder(folder);
    if (!found || found->decoded == found->names.size()) return 1.0f;
    // Most of the wait is the download; decoding is the last stretch.
    const double decoded = static_cast<double>(found->decoded) / static_cast<double>(found->names.size());
    return static_cast<float>(std::min(0.999, 0.85 * found->received + 0.15 * decoded));
}

void WebResourceLoader::Prioritize(const std::string& folder) {
    StartStreaming();
    if (const Folder* found = FindFolder(folder)) keyvora_prioritize_samples(PackIndex(*found));
}

void WebResourceLoader::PackProgress(std::size_t folder, double received) {
    if (folder < folders_.size()) folders_[folder].received = std::clamp(received, 0.0, 1.0);
}

void WebResourceLoader::ClipArrived(std::size_t folder, std::size_t clip, std::span<const uint8_t> bytes) {
    if (folder >= folders_.size() || clip >= folders_[folder].names.size()) return;
    Folder& f = folders_[folder];
    if (f.clips[clip]) return;
    f.clips[clip] = DecodeSampleClip(f.path + "/" + f.names[clip], bytes);
    if (!f.clips[clip])
        std::cerr << "keyvora: " << f.path << "/" << f.names[clip] << " is neither Ogg Vorbis nor FLAC\n";
    if (++f.decoded == f.names.size())
        WebPage::Milestone("samples:" + std::string(f.path.starts_with("Audio/Check/") ? "Check/" : "") +
                           std::filesystem::path(f.path).filename().string());
}

}  // namespace kv
