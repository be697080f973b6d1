// The sample library as the app decodes it: each sample test's worst figure over all 384 notes,
// printed beside the test's limit, to compare codecs and renders.
//   bench_samples [ASSETS_DIR]   (the build's assets by default)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "../tests/sdl/PartialPitch.h"
#include "analysis/HalfHarmonics.h"
#include "analysis/Loudness.h"
#include "analysis/PitchContour.h"
#include "analysis/PitchEstimate.h"
#include "analysis/Vibrato.h"
#include "host/sdl/SdlResourceLoader.h"
#include "music/Instrument.h"
#include "music/NoteNames.h"

namespace {

// Loads the note clips of each instrument, measures them and prints, for each figure, the most
// extreme value together with the note that gave it. main takes a clip's expected frequency from
// its name, converts its samples to floats and hands each measurement to a Worst, which keeps the
// running extreme. The limits are text printed beside the results and are not compared in code.
// The exit status tells only whether the expected number of notes was measured, so a figure beyond
// its limit still ends with 0. The times in seconds become sample positions through kRate.
constexpr double kRate = 44100;
// Windows in seconds from the start of a clip. The steady window ends at 1.30 s, the shortest
// length main accepts, so raising it means raising that check too.
constexpr double kSteadyFrom = 0.03, kSteadyTo = 1.30, kAttackFrom = 0.02, kAttackTo = 0.07;

// The highest (or lowest) value of one figure and the note that has it.
struct Worst {
    // Pass high = false where a low value is the bad one, as for the shortest note. The test text
    // is printed as it stands, so changing it changes no result.
    Worst(const char* what, const char* test, bool high = true) : figure(what), limit(test), highest(high) {}

    const char* figure;
    const char* limit;
    bool highest;
    // NaN marks that nothing has been seen yet. The first real value replaces it in either
    // direction, and a figure that no note supplied prints as nan.
    double value = std::numeric_limits<double>::quiet_NaN();
    std::string note;

    // A NaN measurement is dropped, so it can't put its note's name beside an empty figure. The
    // comparison is strict, so on a tie the earlier note stays: with highest false, 120, 95, 95
    // keeps the first 95.
    void See(double v, const std::string& name) {
        if (std::isnan(v)) return;
        if (std::isnan(value) || (highest ? v > value : v < value)) value = v, note = name;
    }
};

// Equal temperament from A4 = 440 Hz, counted in MIDI note numbers. "A4" gives p = 9 and 12 * 5 +
// 9 = 69, so the exponent is 0 and the result 440; "C4" gives 60, nine semitones lower, about
// 261.6 Hz.
double ExpectedHz(const std::string& name) {
    static const char* const kChromatic[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    const std::string pitch = name.substr(0, name.size() - 1);
    // The octave is the last character alone, so a name must be non-empty and end in a single
    // digit.
    const int octave = name.back() - '0';
    for (int p = 0; p < 12; ++p)
        if (pitch == kChromatic[p]) return 440.0 * std::pow(2.0, (12 * (octave + 1) + p - 69) / 12.0);
    // A pitch spelled outside the table, such as a flat, gives 0, which main takes as a reason to
    // skip the clip.
    return 0;
}

std::vector<float> ToFloat(const kv::SoundClip& clip) {
    std::vector<float> out(clip.samples.size());
    // Dividing by 32768 puts -32768 at exactly -1.0 and 32767 just below 1.0.
    std::transform(clip.samples.begin(), clip.samples.end(), out.begin(), [](int16_t s) { return s / 32768.0f; });
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    namespace an = keyvora::analysis;
    const std::string assets = argc > 1 ? argv[1] : KEYVORA_ASSETS_DIR;
    Worst fundamental{"spectral fundamental, |cents|", "<= 10"}, period{"mean period of the sustain, |cents|", "<= 10"},
        subOctave{"partials below the octave (sustain), dB", "< -20"},
        odd{"odd harmonics (sustain), dB", "> -25", false}, contour{"contour from attack to release, |cents|", "<= 5"},
        voiced{"voiced frames along the note", "> 100", false}, attack{"attack frames, |cents|", "<= 15"},
        worstSub{"energy at half the frequency, dB", "< -30"}, half{"half-harmonics in the first 80 ms, dB", "< -20"},
        top{"band 16-22 kHz of the sustain, dB", "< -45"}, vibrato{"vibrato rate (depth >= 5 cents), Hz", "< 7"},
        onset{"leading silence, ms", "< 5"}, tail{"last 10 ms peak against the note's peak", "< 0.01"},
        shortest{"shortest note, s", ">= 1.5", false}, longest{"longest note, s", "<= 2.6 plucked, 2.0 held"},
        peak{"true peak, dBFS", "<= -1.0"}, loudest{"loudest note, LUFS", "-16 +- 0.5"},
        quietest{"quietest note, LUFS", "-16 +- 1.0", false};
    int notes = 0;
    kv::SdlResourceLoader loader{assets};
    for (const Instrument instrument : AllInstruments()) {
        for (const auto& clip : loader.LoadAllClips("Audio/Notes/" + InstrumentName(instrument))) {
            const std::string name = InstrumentName(instrument) + " " + clip->Name();
            const double hz = ExpectedHz(clip->Name());
            const auto s = ToFloat(*clip);
            // The length check has to come before the subspan below, which reaches 0.15 + 1.1 =
            // 1.25 s into the clip. A skipped clip isn't counted, so it lowers the total checked
            // at the end.
            if (hz <= 0 || s.size() < static_cast<std::size_t>(1.3 * kRate)) continue;
            ++notes;
            const auto sustain = std::span<const float>(s).subspan(static_cast<std::size_t>(0.15 * kRate),
                                                                   static_cast<std::size_t>(1.1 * kRate));
            // The absolute value lets flat and sharp notes compete on one scale: -8 cents is worse
            // than +5.
            fundamental.See(std::abs(notestest::FundamentalCents(sustain, kRate, hz)), name);
            const auto periodic = an::MeasurePitch(sustain, kRate, hz);
            // The mean counts only when a pitch was found; otherwise this note leaves the figure
            // untouched.
            if (periodic.found) period.See(std::abs(periodic.meanCents), name);
            const auto octave = notestest::MeasureOctaveEvidence(sustain, kRate, hz);
            subOctave.See(octave.subOctaveDb, name);
            odd.See(octave.oddHarmonicsDb, name);
            const auto c = an::MeasureContour(s, kRate, hz);
            contour.See(std::abs(c.WorstBetween(kSteadyFrom, kSteadyTo)), name);
            voiced.See(static_cast<double>(c.VoicedBetween(kSteadyFrom, kSteadyTo)), name);
            attack.See(std::abs(an::MeasureFrameContour(s, kRate, hz).WorstBetween(kAttackFrom, kAttackTo)), name);
            worstSub.See(notestest::WorstSubOctaveDb(s, kRate, hz), name);
            half.See(an::WorstHalfHarmonicsDb(s, kRate, hz), name);
            top.See(notestest::BandShareDb(sustain, kRate, 16000, 22000), name);
            const auto v = an::MeasureVibrato(s, kRate, hz, 0.4, kSteadyTo);
            // Vibrato shallower than 5 cents is left out, so its rate can't become the worst one.
            if (v.depthCents >= 5) vibrato.See(v.rateHz, name);
            const float p = an::Peak(s);
            // The onset is the first sample above 1 % of the clip's own peak, so quiet and loud
            // clips are judged alike. An onset at sample 441 reads as 10 ms.
            const auto first = std::find_if(s.begin(), s.end(), [&](float x) { return std::abs(x) > 0.01f * p; });
            onset.See(1000.0 * static_cast<double>(first - s.begin()) / kRate, name);
            tail.See(an::Peak(std::span<const float>(s).last(static_cast<std::size_t>(0.01 * kRate))) / p, name);
            shortest.See(clip->DurationSeconds(), name);
            longest.See(clip->DurationSeconds(), name);
            peak.See(an::TruePeakDb(s), name);
            // One loudness feeds two figures, because the target is a band and a note can miss it
            // on either side.
            const double lufs = an::MaxMomentaryLoudness(s, kRate);
            loudest.See(lufs, name);
            quietest.See(lufs, name);
        }
    }
    std::printf("Sample tests' worst figures over %d notes in %s\n", notes, assets.c_str());
    for (const Worst* w : {&fundamental, &period, &subOctave, &odd, &contour, &voiced, &attack, &worstSub, &half, &top,
                           &vibrato, &onset, &tail, &shortest, &longest, &peak, &loudest, &quietest})
        std::printf("  %-44s %9.3f  (%-14s) test: %s\n", w->figure, w->value, w->note.c_str(), w->limit);
    return notes == 384 ? 0 : 1;
}
