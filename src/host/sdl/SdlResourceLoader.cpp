// libsndfile decoding of Ogg/FLAC/WAV clips, spread over the CPUs this process may use.
#include "host/sdl/SdlResourceLoader.h"

#include <sched.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "host/storage/ClipFiles.h"

namespace kv {

namespace {

// Decodes sound files to 16-bit mono clips, sharing a batch between threads, and hands them out by
// resource path. A prefetch fills a map of decoded clips on one background thread, which itself
// starts the decoding workers. The map has no lock: both load calls and a new prefetch first join
// that thread, and afterwards the map is only read. Whatever the map lacks is decoded on demand.
unsigned UsableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Decodes one file into 16-bit mono (channels averaged); null if the file cannot be read.
AudioClip Decode(const ClipFile& file) {
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.file.c_str(), SFM_READ, &info);
    if (!sf) return nullptr;
    auto clip = std::make_shared<SoundClip>();
    clip->path = file.resourcePath;
    clip->sampleRate = info.samplerate;
    const auto frames = static_cast<std::size_t>(std::max<sf_count_t>(0, info.frames));
    if (info.channels == 1) {
        clip->samples.resize(frames);
        // The header's frame count only sizes the buffer; the second resize cuts it to the frames
        // really read, so a truncated file leaves no silent tail.
        clip->samples.resize(static_cast<std::size_t>(sf_readf_short(sf, clip->samples.data(), info.frames)));
    } else if (info.channels > 1) {
        std::vector<int16_t> interleaved(frames * static_cast<std::size_t>(info.channels));
        const auto got = static_cast<std::size_t>(sf_readf_short(sf, interleaved.data(), info.frames));
        clip->samples.resize(got);
        for (std::size_t i = 0; i < got; ++i) {
            // Summing in an int keeps loud channels from overflowing 16 bits: 30000 and 20000 add
            // to 50000 and average to 25000.
            int sum = 0;
            for (int c = 0; c < info.channels; ++c)
                sum += interleaved[i * static_cast<std::size_t>(info.channels) + static_cast<std::size_t>(c)];
            clip->samples[i] = static_cast<int16_t>(sum / info.channels);
        }
    }
    sf_close(sf);
    return clip;
}

// Decodes the files in parallel; the result keeps the files' order, with null for failures.
std::vector<AudioClip> DecodeAll(const std::vector<ClipFile>& files) {
    std::vector<AudioClip> clips(files.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The shared counter gives each index to one thread, so the threads write to different
        // slots and need no lock.
        for (std::size_t i = next++; i < files.size(); i = next++) clips[i] = Decode(files[i]);
    };
    // The calling thread is one of the workers: 3 files on 8 CPUs give 3 workers, two of them new
    // threads.
    const unsigned workers = std::min<unsigned>(UsableCpus(), static_cast<unsigned>(files.size()));
    {
        // The block's end joins the threads, which must happen before the clips they write to are
        // returned.
        std::vector<std::jthread> threads;
        for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work);
        work();
    }
    return clips;
}

}  // namespace

SdlResourceLoader::SdlResourceLoader(std::filesystem::path assetsRoot) : assetsRoot_(std::move(assetsRoot)) {}

SdlResourceLoader::~SdlResourceLoader() = default;

void SdlResourceLoader::Prefetch(const std::string& folder) {
    // The new thread starts before the assignment could join an old one, so without this wait two
    // threads might write the map together.
    WaitForPrefetch();
    prefetch_ = std::jthread([this, folder] {
        const auto files = ListClipFilesRecursive(assetsRoot_, folder);
        const auto clips = DecodeAll(files);
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (clips[i]) decoded_[files[i].resourcePath] = clips[i];
        }
    });
}

void SdlResourceLoader::WaitForPrefetch() {
    if (prefetch_.joinable()) prefetch_.join();
}

std::vector<AudioClip> SdlResourceLoader::LoadAllClips(const std::string& folder) {
    WaitForPrefetch();
    const auto files = ListClipFiles(assetsRoot_, folder);
    std::vector<AudioClip> clips(files.size());
    std::vector<ClipFile> missing;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto it = decoded_.find(files[i].resourcePath);
        if (it != decoded_.end())
            clips[i] = it->second;
        else
            missing.push_back(files[i]);
    }
    if (!missing.empty()) {
        auto fresh = DecodeAll(missing);
        std::size_t next = 0;
        // The empty slots come in the same order as the missing files. With a, b, c and only b
        // prefetched, fresh[0] fills slot 0 and fresh[1] slot 2.
        for (auto& clip : clips) {
            if (!clip) clip = fresh[next++];
        }
    }
    // Failed files are dropped only now, because the merge above relies on positions.
    std::erase(clips, nullptr);
    return clips;
}

AudioClip SdlResourceLoader::LoadClip(const std::string& path) {
    WaitForPrefetch();
    if (const auto it = decoded_.find(path); it != decoded_.end()) return it->second;
    const auto file = FindClipFile(assetsRoot_, path);
    // A clip decoded here is not kept in the map, so asking for it again decodes it again.
    return file ? Decode(*file) : nullptr;
}

}  // namespace kv
