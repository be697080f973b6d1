// Sound benchmark: load time of every sample, the memory they hold, Play-to-first-sample latency.
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "host/sdl/SdlResourceLoader.h"
#include "host/sdl/SdlSoundOutput.h"
#include "music/Instrument.h"

namespace {

using Clock = std::chrono::steady_clock;

// Times three things: loading the whole sample set with and without prefetching, the memory the
// loaded clips take, and the delay from Play to the first sound in the mixed stream. main takes
// the memory figure first, while the process is still fresh, then the load times, then the
// latencies. The latency functions play a click and wait for an observer on the output to record
// it in atomics, which the waiting loop polls. The goals are printed as text and don't affect the
// exit status.
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Counts the CPUs in this process's affinity mask, which can be fewer than the machine has when it
// runs under taskset or in a container. Falls back to 1 if the mask can't be read.
int UsableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 1;
}

// Takes the VmRSS line of /proc/self/status, given in kB, so 51200 becomes 50. Returns 0 when the
// line isn't found.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        // Skips the rest of the line, so that the next read starts at a key and not at a value.
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Everything AudioManager and the scene load before the first frame.
std::vector<kv::AudioClip> LoadEverything(kv::SdlResourceLoader& loader) {
    std::vector<kv::AudioClip> all;
    for (Instrument instrument : AllInstruments()) {
        auto clips = loader.LoadAllClips("Audio/Notes/" + InstrumentName(instrument));
        all.insert(all.end(), clips.begin(), clips.end());
    }
    for (const char* name : {"correctSound", "incorrectSound", "neutralSound"}) all.push_back(loader.LoadClip(name));
    return all;
}

struct LoadFigures {
    double best = 1e9, median = 0;
    std::size_t clips = 0;
    double sampleMegabytes = 0;
};

LoadFigures MeasureLoad(bool prefetch, int runs) {
    LoadFigures figures;
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        const auto start = Clock::now();
        // A new loader for each run keeps one run's loader state out of the next. It is built
        // after the clock starts, so its construction counts, as does the prefetch.
        kv::SdlResourceLoader loader{KEYVORA_ASSETS_DIR};
        if (prefetch) loader.Prefetch("Audio");
        const auto clips = LoadEverything(loader);
        times.push_back(Seconds(start));
        figures.clips = clips.size();
        // Cleared in each run, so the figure is the size of one full load and not the sum over the
        // runs.
        figures.sampleMegabytes = 0;
        // Two bytes a sample: 524288 samples make 1 MB. A null clip adds nothing here but still
        // counts in clips.
        for (const auto& clip : clips) figures.sampleMegabytes += clip ? clip->samples.size() * 2.0 / (1 << 20) : 0;
    }
    std::sort(times.begin(), times.end());
    figures.best = times.front();
    // Needs at least one run. With 7 runs this is index 3, the true middle; an even count takes
    // the upper of the two middle values.
    figures.median = times[times.size() / 2];
    return figures;
}

// A short click after silence, so that its first sample is easy to find in the mixed stream.
kv::AudioClip Click() {
    auto clip = std::make_shared<kv::SoundClip>();
    clip->path = "click";
    // The constant level makes the very first sample non-zero, which is what the observer in
    // MeasureLatency searches for.
    clip->samples.assign(64, 4000);
    return clip;
}

struct LatencyFigures {
    int trials = 0;
    int worstBuffers = 0;
    double meanBuffers = 0, worstMs = 0, meanMs = 0;
    int bufferFrames = 0;
    std::string driver;
};

LatencyFigures MeasureLatency(int trials) {
    kv::SdlSoundOutput output;
    LatencyFigures figures;
    figures.driver = output.driver();
    figures.bufferFrames = output.bufferFrames();
    // Written by the observer and read by the polling loop below, hence atomic. mixed counts the
    // samples of the buffers already passed, and a negative firstSound means that the current
    // click hasn't been seen.
    std::atomic<int64_t> mixed{0}, firstSound{-1};
    std::atomic<int64_t> seenAtNs{0};
    output.SetMixObserver([&](std::span<const int16_t> buffer) {
        const int64_t start = mixed.load();
        if (firstSound.load() < 0) {
            const auto it = std::find_if(buffer.begin(), buffer.end(), [](int16_t s) { return s != 0; });
            if (it != buffer.end()) {
                // A position in the whole stream, not in this buffer: with 2048 samples mixed
                // before and the click at index 10, it is 2058.
                firstSound = start + (it - buffer.begin());
                seenAtNs = Clock::now().time_since_epoch().count();
            }
        }
        // Added only after the search, so that start above is the position of this buffer's first
        // sample.
        mixed += static_cast<int64_t>(buffer.size());
    });
    // The fixed seed gives the same sequence of waits in each run of the benchmark.
    std::mt19937 random(1);
    const auto clip = Click();
    for (int t = 0; t < trials; ++t) {
        // Land the calls at every phase of the buffer cycle.
        std::this_thread::sleep_for(std::chrono::microseconds(20000 + random() % 7000));
        // Reset after the sleep, which gives the previous click time to play out; otherwise its
        // remaining samples could be taken for the new one.
        firstSound = -1;
        const auto called = Clock::now();
        output.Play(clip);
        const int64_t mixedAtCall = mixed.load();
        while (firstSound.load() < 0 && Seconds(called) < 1.0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        // A click not heard within a second is dropped and not counted, so the means cover only
        // the plays that were heard.
        if (firstSound.load() < 0) continue;
        // Counts from 1 for the buffer being filled next. With 512-frame buffers, a click 300
        // samples past the count at the call gives 0 + 1 = 1, and one 700 samples past it gives 2.
        const int buffers = static_cast<int>((firstSound.load() - mixedAtCall) / figures.bufferFrames) + 1;
        const double ms = (seenAtNs.load() - called.time_since_epoch().count()) / 1e6;
        figures.worstBuffers = std::max(figures.worstBuffers, buffers);
        figures.meanBuffers += buffers;
        figures.worstMs = std::max(figures.worstMs, ms);
        figures.meanMs += ms;
        ++figures.trials;
    }
    // The observer refers to locals declared after output, which are destroyed before it, so it is
    // detached first.
    output.SetMixObserver({});
    if (figures.trials > 0) {
        figures.meanBuffers /= figures.trials;
        figures.meanMs /= figures.trials;
    }
    return figures;
}

// Play to the first mixed sample after the output has gone silent and released its device, so
// that the device opens again first: worst and mean, in ms.
std::pair<double, double> MeasureLatencyAfterSilence(int trials) {
    kv::SdlSoundOutput output;
    std::atomic<int64_t> heardAtNs{0};
    output.SetClipObserver({{}, [&](const kv::SoundClip&) { heardAtNs = Clock::now().time_since_epoch().count(); }});
    const auto clip = Click();
    double worst = 0, sum = 0;
    int measured = 0;
    for (int t = 0; t < trials; ++t) {
        SDL_Event event;
        // Waits up to 500 * 10 ms = 5 s for the device to be released. The release is driven from
        // here: its event arrives in the SDL queue, and this loop has to poll it and call
        // ReleaseIfIdle.
        for (int i = 0; i < 500 && !output.released(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            while (SDL_PollEvent(&event) != 0)
                if (event.type == kv::SdlSoundOutput::ReleaseEventType()) output.ReleaseIfIdle();
        }
        if (!output.released()) continue;
        // Zero stands for "not heard yet", so it must be set before Play.
        heardAtNs = 0;
        const auto called = Clock::now();
        output.Play(clip);
        while (heardAtNs.load() == 0 && Seconds(called) < 1.0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (heardAtNs.load() == 0) continue;
        const double ms = (heardAtNs.load() - called.time_since_epoch().count()) / 1e6;
        worst = std::max(worst, ms);
        sum += ms;
        ++measured;
    }
    return {worst, measured > 0 ? sum / measured : 0.0};
}

}  // namespace

int main() {
    std::printf("Sound benchmark on %d usable CPUs\n", UsableCpus());

    const double rssBefore = ResidentMegabytes();
    // Lives to the end of main, so the clips are still held when the growth is read, after the
    // loader itself has gone.
    std::vector<kv::AudioClip> kept;
    {
        kv::SdlResourceLoader loader{KEYVORA_ASSETS_DIR};
        kept = LoadEverything(loader);
    }
    const double rssGrowth = ResidentMegabytes() - rssBefore;

    const auto plain = MeasureLoad(false, 7);
    const auto prefetched = MeasureLoad(true, 7);
    std::printf(
        "load all %zu clips, folder by folder: best %.3f s, median %.3f s   (goal <= 0.25 s on this machine, <= 0.6 s "
        "on 2 cores)\n",
        plain.clips, plain.best, plain.median);
    std::printf("load all %zu clips, prefetched:       best %.3f s, median %.3f s   (same goal)\n", prefetched.clips,
                prefetched.best, prefetched.median);
    std::printf(
        "samples held in memory: %.1f MB of 16-bit mono; resident memory grew %.1f MB   (goal about 70 MB or less)\n",
        plain.sampleMegabytes, rssGrowth);

    const auto latency = MeasureLatency(60);
    std::printf(
        "Play to first sample in the device buffer (%s driver, %d-frame buffers, %d plays): worst %d buffer(s), mean "
        "%.2f; "
        "worst %.1f ms, mean %.1f ms   (goal <= 1 buffer)\n",
        latency.driver.c_str(), latency.bufferFrames, latency.trials, latency.worstBuffers, latency.meanBuffers,
        latency.worstMs, latency.meanMs);
    const auto [worstAfterSilence, meanAfterSilence] = MeasureLatencyAfterSilence(5);
    std::printf(
        "the same after %u ms of silence, the device closed and opened again (5 plays): worst %.1f ms, mean %.1f ms   "
        "(reference)\n",
        kv::SdlSoundOutput::kReleaseMs, worstAfterSilence, meanAfterSilence);
    return 0;
}
