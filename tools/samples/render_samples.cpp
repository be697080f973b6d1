// Build-time tool: renders the in-tune, loudness-matched note samples and the feedback clips.
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "analysis/Loudness.h"
#include "analysis/PitchEstimate.h"
#include "samples/FeedbackSounds.h"
#include "samples/FlacFile.h"
#include "samples/InstrumentPrograms.h"
#include "samples/NoteRenderer.h"
#include "samples/NoteShaping.h"

namespace fs = std::filesystem;
using namespace keyvora;
using namespace keyvora::samples;

namespace {

constexpr int kSampleRate = 44100;
constexpr double kHoldSeconds = 1.35;    // note-on to note-off
constexpr double kRenderSeconds = 2.2;   // enough for the onset delay and the release
constexpr double kClipSeconds = 1.8;     // length of every sample file
constexpr double kFadeSeconds = 0.3;     // fade at the end of the natural release
constexpr double kOnsetThresholdDb = -40.0;
constexpr double kPreRollSeconds = 0.0005;
constexpr double kSustainFrom = 0.15, kSustainTo = 1.25;  // seconds after the onset
constexpr double kGoodEnoughCents = 0.5;   // stop correcting below this
constexpr double kToleranceCents = 3.0;    // a note further off than this fails the build
constexpr int kMaxRenders = 6;
constexpr double kNoteLoudness = -20.0;    // LUFS of every note sample
constexpr double kPeakCeilingDb = -1.0;
constexpr const char* kPitchNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

struct NoteJob {
    int instrument;
    std::string name;  // "C#4"
    int midiNote;
};

struct NoteResult {
    std::vector<float> clip;
    double firstCents = 0;  // measured error before any correction
    double finalCents = 0;  // measured error of the kept render
    double spreadCents = 0;
    double bendCents = 0;
    int renders = 0;
    double loudness = 0;
    double peakDb = 0;
    std::string problem;  // empty when the note is in tune
};

struct Options {
    fs::path soundfont, out, report;
    unsigned jobs = 0;
};

double ExpectedHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

std::vector<NoteJob> AllNotes() {
    std::vector<NoteJob> jobs;
    for (int i = 0; i < static_cast<int>(kInstrumentPrograms.size()); ++i) {
        for (int octave : {4, 5}) {
            for (int p = 0; p < 12; ++p) jobs.push_back({i, kPitchNames[p] + std::to_string(octave), 12 * (octave + 1) + p});
        }
    }
    return jobs;
}

// One render cut to its clip, and the pitch of its sustain.
struct Take {
    std::vector<float> clip;
    analysis::PitchEstimate pitch;
};

Take RenderTake(NoteRenderer& renderer, const NoteJob& job, double bendCents) {
    auto raw = renderer.Render(job.instrument, job.midiNote, bendCents, kHoldSeconds, kRenderSeconds);
    RemoveRumble(raw, kSampleRate);
    const std::size_t onset = FindOnset(raw, kOnsetThresholdDb);
    const auto preRoll = static_cast<std::size_t>(kPreRollSeconds * kSampleRate);
    const std::size_t start = onset > preRoll ? onset - preRoll : 0;
    Take take;
    take.clip = CutAndFade(raw, start, static_cast<std::size_t>(kClipSeconds * kSampleRate),
                           static_cast<std::size_t>(kFadeSeconds * kSampleRate));
    const auto from = static_cast<std::size_t>(kSustainFrom * kSampleRate);
    const auto to = static_cast<std::size_t>(kSustainTo * kSampleRate);
    take.pitch = analysis::MeasurePitch(std::span<const float>(take.clip).subspan(from, to - from), kSampleRate,
                                        ExpectedHz(job.midiNote));
    return take;
}

std::string Label(const NoteJob& job) { return std::string(kInstrumentPrograms[job.instrument].name) + " " + job.name; }

// Renders, measures and re-renders with the opposite bend until the sustain is in tune. A note
// that cannot be measured or corrected keeps its last take and says why in `problem`.
NoteResult RenderInTune(NoteRenderer& renderer, const NoteJob& job) {
    NoteResult result;
    Take take = RenderTake(renderer, job, 0.0);
    result.firstCents = take.pitch.meanCents;
    result.renders = 1;
    while (take.pitch.found && std::abs(take.pitch.meanCents) > kGoodEnoughCents && result.renders < kMaxRenders) {
        result.bendCents -= take.pitch.meanCents;
        take = RenderTake(renderer, job, result.bendCents);
        ++result.renders;
    }
    if (!take.pitch.found) {
        result.problem = Label(job) + ": no steady pitch found in the sustain";
    } else if (std::abs(take.pitch.meanCents) > kToleranceCents) {
        result.problem = Label(job) + ": still " + std::to_string(take.pitch.meanCents) + " cents off";
    }
    result.finalCents = take.pitch.meanCents;
    result.spreadCents = take.pitch.spreadCents;
    result.loudness = analysis::MaxMomentaryLoudness(take.clip, kSampleRate);
    result.peakDb = 20.0 * std::log10(std::max(1e-9f, analysis::Peak(take.clip)));
    result.clip = std::move(take.clip);
    return result;
}

unsigned AvailableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs task(worker, index) for every index on `workers` threads; rethrows the first failure.
void ParallelFor(std::size_t count, unsigned workers, const std::function<void(unsigned, std::size_t)>& task) {
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    std::vector<std::jthread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            try {
                for (std::size_t i = next++; i < count; i = next++) task(w, i);
            } catch (...) {
                std::scoped_lock lock(failureLock);
                if (!failure) failure = std::current_exception();
                next = count;
            }
        });
    }
    threads.clear();
    if (failure) std::rethrow_exception(failure);
}

std::vector<NoteResult> RenderAll(const std::vector<NoteJob>& jobs, const Options& options, unsigned workers) {
    std::vector<NoteResult> results(jobs.size());
    std::vector<std::unique_ptr<NoteRenderer>> renderers(workers);
    ParallelFor(jobs.size(), workers, [&](unsigned w, std::size_t i) {
        if (!renderers[w]) renderers[w] = std::make_unique<NoteRenderer>(options.soundfont.string(), kSampleRate);
        results[i] = RenderInTune(*renderers[w], jobs[i]);
    });
    return results;
}

// One loudness for all notes, lowered if needed so that no note's peak passes the ceiling.
double CommonLoudness(const std::vector<NoteResult>& results) {
    double target = kNoteLoudness;
    for (const auto& r : results) target = std::min(target, r.loudness + (kPeakCeilingDb - r.peakDb));
    return target;
}

void WriteNotes(std::vector<NoteResult>& results, const std::vector<NoteJob>& jobs, const Options& options,
                unsigned workers, double loudness) {
    for (const auto& program : kInstrumentPrograms) fs::create_directories(options.out / "Audio/Notes" / program.name);
    ParallelFor(jobs.size(), workers, [&](unsigned, std::size_t i) {
        ApplyGainDb(results[i].clip, loudness - results[i].loudness);
        const auto path = options.out / "Audio/Notes" / kInstrumentPrograms[jobs[i].instrument].name / (jobs[i].name + ".flac");
        WriteFlac(path, ToPcm16(results[i].clip), kSampleRate);
    });
}

// The feedback clips sit a little below the notes, the neutral tick lowest of all.
void WriteFeedback(const fs::path& out, double noteLoudness) {
    struct Clip {
        const char* name;
        std::vector<float> samples;
        double loudness;
    };
    Clip clips[] = {{"correctSound", CorrectSound(kSampleRate), noteLoudness - 3.0},
                    {"incorrectSound", IncorrectSound(kSampleRate), noteLoudness - 3.0},
                    {"neutralSound", NeutralSound(kSampleRate), noteLoudness - 6.0}};
    for (auto& clip : clips) {
        ApplyGainDb(clip.samples, clip.loudness - analysis::MaxMomentaryLoudness(clip.samples, kSampleRate));
        WriteFlac(out / (std::string(clip.name) + ".flac"), ToPcm16(clip.samples), kSampleRate);
    }
}

// The pitch check per instrument: worst error before and after correction, and the vibrato.
std::string Report(const std::vector<NoteResult>& results, const std::vector<NoteJob>& jobs, const Options& options,
                   double loudness, double seconds) {
    std::string text = "Soundfont: " + options.soundfont.string() + "\n";
    char line[200];
    std::snprintf(line, sizeof line, "%-10s %4s %14s %14s %12s %8s\n", "Instrument", "GM", "worst before", "worst after",
                  "max spread", "renders");
    text += line;
    for (int i = 0; i < static_cast<int>(kInstrumentPrograms.size()); ++i) {
        double before = 0, after = 0, spread = 0;
        int renders = 0;
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            if (jobs[j].instrument != i) continue;
            const auto& r = results[j];
            if (std::abs(r.firstCents) > std::abs(before)) before = r.firstCents;
            if (std::abs(r.finalCents) > std::abs(after)) after = r.finalCents;
            spread = std::max(spread, r.spreadCents);
            renders += r.renders;
        }
        std::snprintf(line, sizeof line, "%-10s %4d %+14.2f %+14.2f %12.2f %8d\n", kInstrumentPrograms[i].name,
                      kInstrumentPrograms[i].program + 1, before, after, spread, renders);
        text += line;
    }
    std::snprintf(line, sizeof line, "All notes at %.2f LUFS; %zu notes rendered in %.2f s\n", loudness, jobs.size(), seconds);
    return text + line;
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--soundfont") options.soundfont = argv[i + 1];
        else if (key == "--out") options.out = argv[i + 1];
        else if (key == "--report") options.report = argv[i + 1];
        else if (key == "--jobs") options.jobs = static_cast<unsigned>(std::stoul(argv[i + 1]));
        else throw std::invalid_argument("unknown option " + key);
    }
    if (options.soundfont.empty() || options.out.empty()) {
        throw std::invalid_argument("usage: render_samples --soundfont FILE --out DIR [--report FILE] [--jobs N]");
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const auto started = std::chrono::steady_clock::now();
        const Options options = ParseOptions(argc, argv);
        const auto jobs = AllNotes();
        const unsigned workers = options.jobs > 0 ? options.jobs : std::min(AvailableCpus(), 8u);
        auto results = RenderAll(jobs, options, workers);
        const double loudness = CommonLoudness(results);
        WriteNotes(results, jobs, options, workers, loudness);
        WriteFeedback(options.out, loudness);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const std::string report = Report(results, jobs, options, loudness, seconds);
        std::fputs(report.c_str(), stdout);
        if (!options.report.empty()) std::ofstream(options.report) << report;
        bool failed = false;
        for (const auto& r : results) {
            if (r.problem.empty()) continue;
            std::fprintf(stderr, "render_samples: %s\n", r.problem.c_str());
            failed = true;
        }
        return failed ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "render_samples: %s\n", e.what());
        return 1;
    }
}
