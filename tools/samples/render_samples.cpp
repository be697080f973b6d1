// Build-time tool: renders the note samples, in tune along their length and loudness-matched, and the feedback clips.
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

#include "analysis/HalfHarmonics.h"
#include "analysis/Loudness.h"
#include "analysis/PitchContour.h"
#include "analysis/Vibrato.h"
#include "samples/FeedbackSounds.h"
#include "samples/SampleFile.h"
#include "samples/InstrumentPrograms.h"
#include "samples/MaskerSounds.h"
#include "samples/NoteRenderer.h"
#include "samples/NoteShaping.h"
#include "samples/PitchCorrection.h"
#include "samples/PitchShift.h"
#include "samples/SungVowel.h"

namespace fs = std::filesystem;
using namespace keyvora;
using namespace keyvora::samples;

namespace {

constexpr int kSampleRate = 44100;
// How long a note is held and rendered, and how long its file is with the fade at its end.
struct Timing {
    double holdSeconds;    // note-on to note-off
    double renderSeconds;  // enough for the onset delay and the release
    double clipSeconds;    // length of the sample file
    double fadeSeconds;    // fade at the end of the natural release
};
constexpr Timing kHeldTiming{1.35, 2.2, 1.8, 0.3};
// A plucked string rings on where a held note is let go: its key stays down, and its file is
// longer, so that the tail dies away before the fade takes what is left.
constexpr Timing kPluckedTiming{2.2, 2.9, 2.6, 0.6};

const Timing& TimingOf(const InstrumentProgram& instrument) {
    return instrument.envelope == Envelope::Plucked ? kPluckedTiming : kHeldTiming;
}
constexpr double kOnsetThresholdDb = -40.0;
constexpr double kPreRollSeconds = 0.0005;
// A held note passes only its harmonics until just after the first 80 ms, where an attack's
// half-harmonics would sound an octave low.
constexpr double kHarmonicsOnlySeconds = 0.09, kHarmonicsFadeSeconds = 0.03;
// The pitch is held to the note from just after the attack to the release, and the first 150 ms
// (where a scoop would be) are reported apart.
constexpr double kSteadyFrom = 0.03, kSteadyTo = 1.30, kScoopTo = 0.15;
// The attack, where one frame's pitch is held near the note, and the report's view of the
// vibrato; a swing of less than kVibratoCents is no vibrato.
constexpr double kAttackFrom = 0.02, kAttackTo = 0.07, kVibratoFrom = 0.4, kVibratoCents = 5.0;
constexpr double kGoodEnoughCents = 1.0;  // stop correcting below this
constexpr double kToleranceCents = 4.0;   // a note further off than this anywhere fails the build
// The same two bounds for the pitch of each frame of the attack.
constexpr double kAttackGoodCents = 8.0, kAttackToleranceCents = 15.0;
// A held note's slide into the note starts before 20 ms and is over some 30 ms later: frames of
// 12 ms every 5 ms from 10 ms on follow it, where the 23 ms frames smear it over their width.
constexpr std::size_t kSlideWindow = 512;
constexpr double kSlideHopSeconds = 0.005, kSlideFrom = 0.01;
constexpr int kMaxRenders = 8;
constexpr double kNoteLoudness = -16.0;  // LUFS momentary maximum of every note sample
constexpr double kPeakCeilingDb = -1.1;  // true peak, a little under -1 dBFS for the 16-bit rounding
constexpr const char* kPitchNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

struct NoteJob {
    int instrument;
    std::string name;  // "C#4"
    int midiNote;
    std::string folder;  // below the assets, "Audio/Notes/Piano"
    std::string group;   // its line of the report: the instrument, or "Piano check" for the check's notes
};

struct NoteResult {
    std::vector<float> clip;
    double worstBefore = 0, scoopBefore = 0;  // contour deviations of the uncorrected render
    double worstAfter = 0, scoopAfter = 0;    // and of the kept one
    double attackBefore = 0;                  // the uncorrected render's worst frame pitch from 20 to 70 ms
    int renders = 0;
    double loudness = 0, truePeakDb = 0;  // of the written file, as decoded
    double halfHarmonicsDb = -300;        // its worst half-harmonics in the first 80 ms
    double attackCents = 0;               // and the written note's
    analysis::Vibrato vibrato;            // over its held part
    std::string problem;                  // empty when the note is in tune
};

struct Options {
    fs::path soundfont, out, report;
    unsigned jobs = 0;
};

double ExpectedHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

void AddOctave(std::vector<NoteJob>& jobs, int instrument, int octave, const std::string& folder,
               const std::string& group) {
    for (int p = 0; p < 12; ++p)
        jobs.push_back({instrument, kPitchNames[p] + std::to_string(octave), 12 * (octave + 1) + p, folder, group});
}

int ProgramNamed(const std::string& name) {
    for (int i = 0; i < static_cast<int>(kInstrumentPrograms.size()); ++i)
        if (name == kInstrumentPrograms[i].name) return i;
    throw std::invalid_argument("no instrument program named " + name);
}

// The trained notes of every trained instrument, then the pitch check's sets.
std::vector<NoteJob> AllNotes() {
    std::vector<NoteJob> jobs;
    for (int i = 0; i < kTrainedPrograms; ++i) {
        const std::string name = kInstrumentPrograms[i].name;
        for (int octave : kTrainedOctaves) AddOctave(jobs, i, octave, "Audio/Notes/" + name, name);
    }
    for (const CheckSet& set : kCheckSets) {
        const std::string name = set.name;
        AddOctave(jobs, ProgramNamed(name), set.octave, "Audio/Check/" + name, name + " check");
    }
    return jobs;
}

// One render cut to its clip and shaped, the clip's pitch contours, and what the next render's
// bend has to cancel.
struct Take {
    std::vector<float> clip;
    std::size_t start = 0;           // the clip's first frame in the render
    analysis::PitchContour frames;   // frame by frame
    analysis::PitchContour contour;  // smoothed
    PitchCorrection correction;

    double Worst() const { return contour.WorstBetween(kSteadyFrom, kSteadyTo); }
    double Attack() const { return frames.WorstBetween(kAttackFrom, kAttackTo); }
    // At most 1 once both the contour and the attack are good enough.
    double Shortfall() const {
        return std::max(std::abs(Worst()) / kGoodEnoughCents, std::abs(Attack()) / kAttackGoodCents);
    }
};

// The note as it sounds before it is shaped: sung, or played on the soundfont (at a lower key and
// shifted up where the instrument says so).
std::vector<float> RenderRaw(NoteRenderer& renderer, const NoteJob& job, std::span<const double> bendCents) {
    const auto& instrument = kInstrumentPrograms[job.instrument];
    const Timing& timing = TimingOf(instrument);
    if (instrument.source == Source::SungVowel) {
        return SingVowel(ExpectedHz(job.midiNote), bendCents, NoteRenderer::kBendStep, timing.holdSeconds,
                         timing.renderSeconds, kSampleRate);
    }
    const int key = RenderedKey(instrument, job.midiNote);
    auto raw = renderer.Render(job.instrument, key, bendCents, timing.holdSeconds, timing.renderSeconds);
    if (key == job.midiNote) return raw;
    return ShiftPitch(raw, kSampleRate, ExpectedHz(key), ExpectedHz(job.midiNote) / ExpectedHz(key));
}

// A held note's attack is followed in the short frames from 10 ms on. A pluck's first 20 ms read
// as noise in them (a harp's C4 +160 cents at 11 ms, -100 at 21 ms), so its attack is followed in
// the 23 ms frames from 20 ms on.
PitchCorrection CorrectionOf(const Take& take, double hz, bool plucked) {
    if (plucked) return {take.contour, take.frames, kAttackFrom, kAttackTo};
    const double seconds = kAttackTo + PitchCorrection::kHandOverSeconds;
    const std::size_t window = analysis::WindowHolding(kSlideWindow, kSampleRate, hz);
    const std::size_t length = static_cast<std::size_t>(seconds * kSampleRate) + window;
    const auto attack = std::span<const float>(take.clip).first(std::min(length, take.clip.size()));
    const auto slide = analysis::MeasureFrameContour(attack, kSampleRate, hz, window, kSlideHopSeconds);
    return {take.contour, slide, kSlideFrom, kAttackTo};
}

Take RenderTake(NoteRenderer& renderer, const NoteJob& job, std::span<const double> bendCents) {
    const auto& instrument = kInstrumentPrograms[job.instrument];
    auto raw = RenderRaw(renderer, job, bendCents);
    RemoveBelowFundamental(raw, kSampleRate, ExpectedHz(job.midiNote));
    RemoveFoldedNoise(raw, kSampleRate);
    const std::size_t onset = FindOnset(raw, kOnsetThresholdDb);
    const auto preRoll = static_cast<std::size_t>(kPreRollSeconds * kSampleRate);
    Take take;
    take.start = onset > preRoll ? onset - preRoll : 0;
    const Timing& timing = TimingOf(instrument);
    take.clip = CutAndFade(raw, take.start, static_cast<std::size_t>(timing.clipSeconds * kSampleRate),
                           static_cast<std::size_t>(timing.fadeSeconds * kSampleRate));
    if (instrument.envelope == Envelope::Plucked) ContinueDecay(take.clip, kSampleRate);
    if (instrument.envelope == Envelope::Steadied) SteadyLevel(take.clip, kSampleRate, kSteadyFrom, kSteadyTo);
    if (instrument.envelope != Envelope::Plucked) {
        const double until = instrument.harmonicsOnly ? timing.clipSeconds : kHarmonicsOnlySeconds;
        KeepHarmonicsAtStart(take.clip, kSampleRate, ExpectedHz(job.midiNote), until, kHarmonicsFadeSeconds);
    }
    take.frames = analysis::MeasureFrameContour(take.clip, kSampleRate, ExpectedHz(job.midiNote));
    take.contour = analysis::SmoothContour(take.frames);
    take.correction = CorrectionOf(take, ExpectedHz(job.midiNote), instrument.envelope == Envelope::Plucked);
    return take;
}

// Takes the take's correction off the bend curve, step by step in the render's time. A step holds
// its bend for its whole length, so it cancels the pitch at its middle.
void CancelContour(std::vector<double>& bendCents, const Take& take) {
    for (std::size_t k = 0; k < bendCents.size(); ++k) {
        const double middle = (static_cast<double>(k) + 0.5) * NoteRenderer::kBendStep;
        bendCents[k] -= take.correction.At((middle - static_cast<double>(take.start)) / kSampleRate);
    }
}

std::string Label(const NoteJob& job) { return std::string(kInstrumentPrograms[job.instrument].name) + " " + job.name; }

// Renders, measures the pitch contour and renders again with a bend curve that cancels it, until
// the contour stays near the note and no frame of the attack strays far from it. The best take is
// kept; a note that cannot be measured or corrected says why in `problem`.
NoteResult RenderInTune(NoteRenderer& renderer, const NoteJob& job) {
    NoteResult result;
    const double seconds = TimingOf(kInstrumentPrograms[job.instrument]).renderSeconds;
    const auto steps = static_cast<std::size_t>(std::ceil(seconds * kSampleRate / NoteRenderer::kBendStep));
    std::vector<double> bend(steps, 0.0);
    Take take = RenderTake(renderer, job, bend);
    result.worstBefore = take.Worst();
    result.scoopBefore = take.contour.WorstBetween(kSteadyFrom, kScoopTo);
    result.attackBefore = take.Attack();
    result.renders = 1;
    Take best = take;
    const bool voiced = take.contour.VoicedBetween(kSteadyFrom, kSteadyTo) > 0;
    while (voiced && take.Shortfall() > 1 && result.renders < kMaxRenders) {
        CancelContour(bend, take);
        take = RenderTake(renderer, job, bend);
        ++result.renders;
        if (take.Shortfall() < best.Shortfall()) best = take;
    }
    result.worstAfter = best.Worst();
    result.scoopAfter = best.contour.WorstBetween(kSteadyFrom, kScoopTo);
    if (!voiced) {
        result.problem = Label(job) + ": no steady pitch found";
    } else if (std::abs(result.worstAfter) > kToleranceCents) {
        result.problem = Label(job) + ": still " + std::to_string(result.worstAfter) + " cents off";
    } else if (std::abs(best.Attack()) > kAttackToleranceCents) {
        result.problem = Label(job) + ": attack still " + std::to_string(best.Attack()) + " cents off";
    }
    result.clip = std::move(best.clip);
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

// The written note's half-harmonics, the pitch of its attack, and its vibrato.
void MeasureShape(NoteResult& r, double hz) {
    r.halfHarmonicsDb = analysis::WorstHalfHarmonicsDb(r.clip, kSampleRate, hz);
    r.attackCents = analysis::MeasureFrameContour(r.clip, kSampleRate, hz).WorstBetween(kAttackFrom, kAttackTo);
    r.vibrato = analysis::MeasureVibrato(r.clip, kSampleRate, hz, kVibratoFrom, kSteadyTo);
}

// The codec lifts a peak by a few tenths of a dB at times: the note is measured as the app will
// decode it, and turned down by the excess until it keeps the ceiling.
void WriteUnderCeiling(const fs::path& path, NoteResult& r) {
    for (int attempt = 0;; ++attempt) {
        WriteSample(path, ToPcm16(r.clip), kSampleRate);
        const auto decoded = ReadSample(path);
        const double excess = analysis::TruePeakDb(decoded) - kPeakCeilingDb;
        if (excess <= 0) {
            r.truePeakDb = excess + kPeakCeilingDb;
            r.loudness = analysis::MaxMomentaryLoudness(decoded, kSampleRate);
            return;
        }
        if (attempt == 3) throw std::runtime_error(path.string() + " keeps its true peak over the ceiling");
        ApplyGainDb(r.clip, -excess - 0.01);
    }
}

// Brings every note to the same loudness, limits its true peak, and writes it.
void WriteNotes(std::vector<NoteResult>& results, const std::vector<NoteJob>& jobs, const Options& options,
                unsigned workers) {
    for (const auto& job : jobs) fs::create_directories(options.out / job.folder);
    ParallelFor(jobs.size(), workers, [&](unsigned, std::size_t i) {
        auto& r = results[i];
        // Limiting a loud attack lowers the loudness a little; a second pass wins most of it back.
        for (int pass = 0; pass < 2; ++pass) {
            ApplyGainDb(r.clip, kNoteLoudness - analysis::MaxMomentaryLoudness(r.clip, kSampleRate));
            LimitTruePeak(r.clip, kPeakCeilingDb);
        }
        MeasureShape(r, ExpectedHz(jobs[i].midiNote));
        WriteUnderCeiling(options.out / jobs[i].folder / (jobs[i].name + SampleExtension(jobs[i].midiNote)), r);
    });
}

// The feedback clips sit a little below the notes, the neutral tick lowest of all; the pitch
// check's maskers as loud as the right and wrong sounds.
void WriteFeedback(const fs::path& out) {
    struct Clip {
        std::string name;
        std::vector<float> samples;
        double loudness;
    };
    std::vector<Clip> clips = {{"correctSound", CorrectSound(kSampleRate), kNoteLoudness - 3.0},
                               {"incorrectSound", IncorrectSound(kSampleRate), kNoteLoudness - 3.0},
                               {"neutralSound", NeutralSound(kSampleRate), kNoteLoudness - 6.0}};
    for (int m = 0; m < kMaskerCount; ++m)
        clips.push_back({MaskerName(m), MaskerSound(kSampleRate, m), kNoteLoudness - 3.0});
    for (auto& clip : clips) {
        ApplyGainDb(clip.samples, clip.loudness - analysis::MaxMomentaryLoudness(clip.samples, kSampleRate));
        LimitTruePeak(clip.samples, kPeakCeilingDb);
        const fs::path path = out / (clip.name + kSampleExtension);
        fs::create_directories(path.parent_path());
        WriteSample(path, ToPcm16(clip.samples), kSampleRate);
    }
}

double Larger(double a, double b) { return std::abs(b) > std::abs(a) ? b : a; }

// The vibrato rates of an instrument's notes that have one: "4.7-6.4 Hz +-15", or "none".
std::string VibratoRange(const std::vector<const NoteResult*>& notes) {
    double low = 100, high = 0, depth = 0;
    for (const auto* r : notes) {
        if (r->vibrato.depthCents < kVibratoCents) continue;
        low = std::min(low, r->vibrato.rateHz), high = std::max(high, r->vibrato.rateHz);
        depth = std::max(depth, r->vibrato.depthCents);
    }
    if (high == 0) return "none";
    char text[40];
    std::snprintf(text, sizeof text, "%.1f-%.1f Hz +-%.0f", low, high, depth);
    return text;
}

// One instrument's line: the worst contour deviation and scoop before and after correction, the
// renders it took, the worst half-harmonics of its written notes, their worst attack frame before
// correction and as written, their vibrato.
std::string InstrumentLine(const std::string& group, const std::vector<NoteResult>& results,
                           const std::vector<NoteJob>& jobs) {
    NoteResult worst;
    std::vector<const NoteResult*> notes;
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        if (jobs[j].group != group) continue;
        const auto& r = results[j];
        notes.push_back(&r);
        worst.worstBefore = Larger(worst.worstBefore, r.worstBefore);
        worst.worstAfter = Larger(worst.worstAfter, r.worstAfter);
        worst.scoopBefore = Larger(worst.scoopBefore, r.scoopBefore);
        worst.scoopAfter = Larger(worst.scoopAfter, r.scoopAfter);
        worst.attackBefore = Larger(worst.attackBefore, r.attackBefore);
        worst.attackCents = Larger(worst.attackCents, r.attackCents);
        worst.halfHarmonicsDb = std::max(worst.halfHarmonicsDb, r.halfHarmonicsDb);
        worst.renders += r.renders;
    }
    char line[240];
    std::snprintf(line, sizeof line, "%-17s %+12.2f %+12.2f %+12.2f %+12.2f %8d %10.1f %+13.1f %+12.1f  %s\n",
                  group.c_str(), worst.worstBefore, worst.worstAfter, worst.scoopBefore, worst.scoopAfter,
                  worst.renders, worst.halfHarmonicsDb, worst.attackBefore, worst.attackCents,
                  VibratoRange(notes).c_str());
    return line;
}

// Per instrument its line; then the loudness and true-peak range of all notes.
std::string Report(const std::vector<NoteResult>& results, const std::vector<NoteJob>& jobs, const Options& options,
                   unsigned workers, double seconds) {
    std::string text = "Soundfont: " + options.soundfont.string() + "\n";
    char line[240];
    std::snprintf(line, sizeof line, "%-17s %12s %12s %12s %12s %8s %10s %13s %12s  %s\n", "Instrument", "worst before",
                  "worst after", "scoop before", "scoop after", "renders", "half-harm", "attack before", "attack after",
                  "vibrato");
    text += line;
    std::vector<std::string> groups;
    for (const auto& job : jobs)
        if (std::find(groups.begin(), groups.end(), job.group) == groups.end()) groups.push_back(job.group);
    for (const auto& group : groups) text += InstrumentLine(group, results, jobs);
    const auto [quiet, loud] = std::minmax_element(
        results.begin(), results.end(), [](const auto& a, const auto& b) { return a.loudness < b.loudness; });
    const auto peak = std::max_element(results.begin(), results.end(),
                                       [](const auto& a, const auto& b) { return a.truePeakDb < b.truePeakDb; });
    std::snprintf(
        line, sizeof line,
        "Notes at %.2f to %.2f LUFS, true peak at most %.2f dBFS; %zu notes rendered in %.2f s on %u workers\n",
        quiet->loudness, loud->loudness, peak->truePeakDb, jobs.size(), seconds, workers);
    return text + line;
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--soundfont")
            options.soundfont = argv[i + 1];
        else if (key == "--out")
            options.out = argv[i + 1];
        else if (key == "--report")
            options.report = argv[i + 1];
        else if (key == "--jobs")
            options.jobs = static_cast<unsigned>(std::stoul(argv[i + 1]));
        else
            throw std::invalid_argument("unknown option " + key);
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
        WriteNotes(results, jobs, options, workers);
        WriteFeedback(options.out);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const std::string report = Report(results, jobs, options, workers, seconds);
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
