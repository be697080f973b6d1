// Streaming the note samples into the browser, and the preloaded clips decoded by SDL2_mixer.
#include "host/web/WebResourceLoader.h"

#include <SDL_mixer.h>
#include <emscripten.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/storage/ClipFiles.h"
#include "host/sdl/SdlDeleter.h"
#include "host/web/WebPage.h"

namespace {

EM_JS_DEPS(keyvora_web_samples, "$UTF8ToString");

kv::WebResourceLoader* gLoader = nullptr;

// The page fetches the packs (a pack marked on demand only once it is asked for), in the order of the
// index but for those asked for, one at a time (so
// the pack asked for first has the whole link; one asked for later stops the download of one that
// was not), reports each pack's bytes as they arrive, then decodes its clips one by one with the
// browser's own decoder (at the files' own rate, so no sample changes) while the next pack comes,
// and hands each to the app as 16-bit samples. The index's other files (the fallback font) come
// third in line and go straight into the assets folder. What fails to arrive is asked for again a
// little later.
EM_JS(void, keyvora_stream_samples, (const char* indexText, const char* assetsRoot), {
    const index = JSON.parse(UTF8ToString(indexText));
    const root = UTF8ToString(assetsRoot);
    const state = (Module.keyvoraSamples = {queue: [], asked: new Set(), current: null, index});
    index.packs.forEach((pack, i) => { if (!pack.onDemand) state.queue.push(i); });
    const context = new OfflineAudioContext(1, 1, index.sampleRate);
    // Each arrival may change what a waiting screen shows, so it runs a frame.
    const wake = () => {
        if (Module.keyvoraWake) Module.keyvoraWake();
    };
    const decode = (bytes) => new Promise((resolve, reject) => context.decodeAudioData(bytes, resolve, reject));
    const hand = (packIndex, clipIndex, audio) => {
        const floats = audio.getChannelData(0);
        const pointer = _malloc(floats.length * 2);
        const samples = HEAP16.subarray(pointer >> 1, (pointer >> 1) + floats.length);
        for (let i = 0; i < floats.length; ++i)
            samples[i] = Math.max(-32768, Math.min(32767, Math.round(floats[i] * 32768)));
        _keyvora_clip_decoded(packIndex, clipIndex, pointer, floats.length, audio.sampleRate);
        _free(pointer);
        wake();
    };
    const fetchOk = async (url, signal) => {
        const response = await fetch(url, {signal});
        if (!response.ok) throw new Error(url + ": " + response.status);
        return response;
    };
    const decodePack = async (packIndex, data) => {
        const pack = index.packs[packIndex];
        for (let c = 0; c < pack.clips.length; ++c) {
            const clip = pack.clips[c];
            hand(packIndex, c, await decode(data.slice(clip.offset, clip.offset + clip.length).buffer));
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

EMSCRIPTEN_KEEPALIVE void keyvora_clip_decoded(int folder, int clip, const int16_t* samples, int count, int sampleRate) {
    if (gLoader && folder >= 0 && clip >= 0 && count >= 0)
        gLoader->ClipDecoded(static_cast<std::size_t>(folder), static_cast<std::size_t>(clip), samples,
                             static_cast<std::size_t>(count), sampleRate);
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
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (!file || Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || channels != 1) return nullptr;
    // The mixer decodes into its own format, which the sound output opened as the clips' own.
    const OwnedChunk chunk(Mix_LoadWAV(file->file.c_str()));
    if (!chunk) return nullptr;
    auto clip = std::make_shared<SoundClip>();
    clip->path = path;
    clip->sampleRate = rate;
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    clip->samples.assign(samples, samples + chunk->alen / sizeof(int16_t));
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

void WebResourceLoader::ClipDecoded(std::size_t folder, std::size_t clip, const int16_t* samples, std::size_t count,
                                    int sampleRate) {
    if (folder >= folders_.size() || clip >= folders_[folder].names.size()) return;
    Folder& f = folders_[folder];
    if (f.clips[clip]) return;
    auto decoded = std::make_shared<SoundClip>();
    decoded->path = f.path + "/" + f.names[clip];
    decoded->sampleRate = sampleRate;
    decoded->samples.assign(samples, samples + count);
    f.clips[clip] = decoded;
    if (++f.decoded == f.names.size())
        WebPage::Milestone("samples:" + std::string(f.path.starts_with("Audio/Check/") ? "Check/" : "") +
                           std::filesystem::path(f.path).filename().string());
}

}  // namespace kv
