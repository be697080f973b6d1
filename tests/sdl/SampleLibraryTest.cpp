// The rendered sample library, measured: names, tuning along each note, octave cues, envelopes, loudness, feedback
// clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <utility>
#include <string>
#include <vector>

#include "PartialPitch.h"
#include "analysis/HalfHarmonics.h"
#include "analysis/Loudness.h"
#include "analysis/PitchContour.h"
#include "analysis/PitchEstimate.h"
#include "analysis/Vibrato.h"
#include "host/headless/HeadlessResourceLoader.h"
#include "host/sdl/SdlResourceLoader.h"
#include "music/CheckVoice.h"
#include "music/Instrument.h"
#include "music/NoteNames.h"

namespace {

constexpr double kRate = 44100;
const char* const kChromatic[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

struct NamedNote {
    std::string name;
    double hz;
};

// The names of the octaves, with their equal-temperament frequencies (A4 = 440 Hz, C4 = MIDI 60); by
// default the 24 names the modes ask for.
std::vector<NamedNote> AskedNotes(const std::vector<int>& octaves = {4, 5}) {
    std::vector<NamedNote> notes;
    for (int octave : octaves) {
        for (int p = 0; p < 12; ++p) {
            const int midi = 12 * (octave + 1) + p;
            notes.push_back({kChromatic[p] + std::to_string(octave), 440.0 * std::pow(2.0, (midi - 69) / 12.0)});
        }
    }
    return notes;
}

std::vector<float> ToFloat(const kv::SoundClip& clip) {
    std::vector<float> out(clip.samples.size());
    std::transform(clip.samples.begin(), clip.samples.end(), out.begin(), [](int16_t s) { return s / 32768.0f; });
    return out;
}

// The decoded samples of one folder by name.
std::map<std::string, kv::AudioClip> DecodedNotes(const std::string& folder) {
    kv::SdlResourceLoader loader{KEYVORA_ASSETS_DIR};
    std::map<std::string, kv::AudioClip> byName;
    for (const auto& clip : loader.LoadAllClips(folder)) byName.emplace(clip->Name(), clip);
    return byName;
}

std::map<std::string, kv::AudioClip> DecodedNotes(Instrument instrument) {
    return DecodedNotes("Audio/Notes/" + InstrumentName(instrument));
}

std::span<const float> Sustain(const std::vector<float>& s) {
    const auto from = static_cast<std::size_t>(0.15 * kRate), to = static_cast<std::size_t>(1.25 * kRate);
    return std::span<const float>(s).subspan(from, std::min(s.size(), to) - from);
}

// Notes are held for 1.35 s; the pitch must hold from just after the attack to the release.
constexpr double kSteadyFrom = 0.03, kSteadyTo = 1.30;
// The attack, from the first frame past its onset to where a slide into the note is over.
constexpr double kAttackFrom = 0.02, kAttackTo = 0.07;

// The strings and bars that are plucked or struck: they decay; every other timbre is held.
bool IsPlucked(const std::string& timbre) {
    static const std::vector<std::string> kPlucked = {"Harp", "Piano", "Guitar", "Sitar", "Vibraphone", "Harpsichord"};
    return std::find(kPlucked.begin(), kPlucked.end(), timbre) != kPlucked.end();
}

// One folder of samples and the octaves it holds: a trained instrument's, or the pitch check's own.
struct SampleSet {
    std::string timbre;
    std::string folder;
    std::vector<int> octaves;
};

// Every trained instrument at 4 and 5, then the check's folders with the octaves it asks of each.
std::vector<SampleSet> AllSampleSets() {
    std::vector<SampleSet> sets;
    for (Instrument instrument : AllInstruments())
        sets.push_back({InstrumentName(instrument), "Audio/Notes/" + InstrumentName(instrument), {4, 5}});
    for (const CheckVoice& voice : UntrainedCheckVoices()) {
        const auto it =
            std::find_if(sets.begin(), sets.end(), [&](const auto& s) { return s.folder == voice.Folder(); });
        if (it == sets.end())
            sets.push_back({voice.timbre, voice.Folder(), {voice.octave}});
        else
            it->octaves.push_back(voice.octave);
    }
    return sets;
}

// Least-squares slope, in dB per second, of levels taken every hopSeconds, between two times.
double DecayRate(const std::vector<double>& levels, double hopSeconds, double from, double to) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double t = hopSeconds * static_cast<double>(i);
        if (t < from || t > to || !std::isfinite(levels[i])) continue;
        n += 1, sx += t, sy += levels[i], sxx += t * t, sxy += t * levels[i];
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

// The deepest fall of the 20 ms level in the first half second below both what came before it and
// what follows within 300 ms: a second attack or a pulse, in dB.
double DeepestDip(const std::vector<float>& samples) {
    const auto levels = keyvora::analysis::FrameLevelsDb(samples, kRate, 0.02, 0.01);
    double deepest = 0;
    for (std::size_t i = 3; i <= 50; ++i) {
        const double before = *std::max_element(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(i));
        const double after = *std::max_element(levels.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                               levels.begin() + static_cast<std::ptrdiff_t>(i) + 31);
        deepest = std::max(deepest, std::min(before, after) - levels[i]);
    }
    return deepest;
}

// A steady tone at hz: the harmonics 1 to 6 falling 4 dB each, plus partials at the given
// multiples and levels (dB against the fundamental).
std::vector<float> Tone(double hz, const std::vector<std::pair<double, double>>& extra) {
    std::vector<float> out(static_cast<std::size_t>(0.2 * kRate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (int k = 1; k <= 6; ++k)
            v += std::pow(10.0, -4.0 * (k - 1) / 20) * std::sin(2 * std::numbers::pi * k * hz * t);
        for (const auto& [multiple, db] : extra)
            v += std::pow(10.0, db / 20) * std::sin(2 * std::numbers::pi * multiple * hz * t);
        out[i] = static_cast<float>(0.1 * v);
    }
    return out;
}

// A tone at hz, a fundamental and its second harmonic, whose pitch follows centsAt(seconds).
std::vector<float> Swung(double hz, double seconds, const std::function<double(double)>& centsAt) {
    std::vector<float> tone(static_cast<std::size_t>(seconds * kRate));
    double phase = 0;
    for (std::size_t i = 0; i < tone.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 2 * std::numbers::pi * hz * std::pow(2.0, centsAt(t) / 1200) / kRate;
        tone[i] = static_cast<float>(0.3 * std::sin(phase) + 0.1 * std::sin(2 * phase));
    }
    return tone;
}

// The half-harmonic meter sees a series at 1.5 and 2.5 times the fundamental, and only a series.
TEST(SampleMeters, HalfHarmonicsCountOnlyWhenBothStandOut) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> extra;
        double expectedDb;
    };
    const Case cases[] = {
        {"harmonics only", {}, -300},
        {"a series at -10 and -14 dB", {{1.5, -10}, {2.5, -14}}, -14},
        {"a series at -25 dB", {{1.5, -25}, {2.5, -25}}, -25},
        {"one half-harmonic alone", {{1.5, -10}}, -300},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(keyvora::analysis::WorstHalfHarmonicsDb(Tone(330.0, c.extra), kRate, 330.0), c.expectedDb, 1.0)
            << c.what;
    }
}

// The vibrato meter reads back the rate and depth of a tone swung by a sine, and no swing where there is none.
TEST(SampleMeters, VibratoReadsBackRateAndDepth) {
    struct Case {
        double rateHz, depthCents;
    };
    for (const Case c : {Case{5.5, 20}, Case{8.4, 12}, Case{4.0, 30}, Case{5.0, 0}}) {
        const auto tone =
            Swung(440.0, 1.5, [&](double t) { return c.depthCents * std::sin(2 * std::numbers::pi * c.rateHz * t); });
        const auto vibrato = keyvora::analysis::MeasureVibrato(tone, kRate, 440.0, 0.4, 1.3);
        SCOPED_TRACE(c.rateHz);
        EXPECT_NEAR(vibrato.depthCents, c.depthCents, 0.1 * c.depthCents + 1.0);
        if (c.depthCents > 0) {
            EXPECT_NEAR(vibrato.rateHz, c.rateHz, 0.15);
        }
    }
}

// The worst single frame from 20 to 70 ms, the attack's measure, reads a slide into the note that
// the averaged contour smooths away, and little more than the swing of a vibrato that starts at
// once.
TEST(SampleMeters, AttackFramesReadASlideIntoTheNote) {
    struct Case {
        const char* what;
        std::function<double(double)> centsAt;
        double low, high;
    };
    const Case cases[] = {
        {"on its pitch", [](double) { return 0.0; }, -0.5, 0.5},
        {"sliding up from -40 cents over 40 ms", [](double t) { return std::min(0.0, -40 + 1000 * t); }, -40, -15},
        {"a vibrato of 10 cents from the start", [](double t) { return 10 * std::sin(2 * std::numbers::pi * 5.5 * t); },
         -11, 11},
    };
    for (const auto& c : cases) {
        const auto frames = keyvora::analysis::MeasureFrameContour(Swung(440.0, 0.3, c.centsAt), kRate, 440.0);
        const double worst = frames.WorstBetween(kAttackFrom, kAttackTo);
        EXPECT_GE(worst, c.low) << c.what;
        EXPECT_LE(worst, c.high) << c.what;
    }
}

class InstrumentSamples : public ::testing::TestWithParam<SampleSet> {};

// Exactly the names asked: a note of another octave in a trained folder would be drawn by the modes.
TEST_P(InstrumentSamples, HoldEveryNameTheModesAskFor) {
    kv::HeadlessResourceLoader loader{KEYVORA_ASSETS_DIR};
    const std::string folder = GetParam().folder;
    std::vector<std::string> paths, expected;
    for (const auto& clip : loader.LoadAllClips(folder)) paths.push_back(clip->path);
    for (const auto& note : AskedNotes(GetParam().octaves)) expected.push_back(folder + "/" + note.name);
    std::sort(paths.begin(), paths.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(paths, expected);
}

TEST_P(InstrumentSamples, AreTheNamedNoteInTuneAndInTheRightOctave) {
    const auto notes = DecodedNotes(GetParam().folder);
    for (const auto& note : AskedNotes(GetParam().octaves)) {
        SCOPED_TRACE(note.name);
        const auto it = notes.find(note.name);
        ASSERT_NE(it, notes.end());
        ASSERT_EQ(it->second->sampleRate, kRate);
        const auto samples = ToFloat(*it->second);
        const auto sustain = Sustain(samples);

        EXPECT_NEAR(notestest::FundamentalCents(sustain, kRate, note.hz), 0.0, 10.0)
            << "spectral peak of the fundamental";
        const auto periodic = keyvora::analysis::MeasurePitch(sustain, kRate, note.hz);
        ASSERT_TRUE(periodic.found);
        EXPECT_NEAR(periodic.meanCents, 0.0, 10.0) << "mean period of the sustain";

        // An octave too low puts partials at odd multiples of half the frequency; an octave too
        // high leaves the odd multiples of the frequency empty.
        const auto octave = notestest::MeasureOctaveEvidence(sustain, kRate, note.hz);
        EXPECT_LT(octave.subOctaveDb, -20.0) << "partials below the named octave";
        EXPECT_GT(octave.oddHarmonicsDb, -25.0) << "no fundamental: sounds an octave higher";
    }
}

TEST_P(InstrumentSamples, HoldTheirPitchAndGiveNoOctaveCueFromAttackToRelease) {
    const auto notes = DecodedNotes(GetParam().folder);
    for (const auto& note : AskedNotes(GetParam().octaves)) {
        SCOPED_TRACE(note.name);
        const auto it = notes.find(note.name);
        ASSERT_NE(it, notes.end());
        const auto samples = ToFloat(*it->second);
        const auto contour = keyvora::analysis::MeasureContour(samples, kRate, note.hz);
        EXPECT_GT(contour.VoicedBetween(kSteadyFrom, kSteadyTo), 100u) << "pitch lost along the note";
        EXPECT_NEAR(contour.WorstBetween(kSteadyFrom, kSteadyTo), 0.0, 5.0) << "scoop or drift, vibrato averaged";
        // A slide into the note lasts a few frames, which the average above smooths away: each
        // 23 ms frame of the attack holds within 15 cents, about what the ear resolves in a tone
        // that short.
        const auto frames = keyvora::analysis::MeasureFrameContour(samples, kRate, note.hz);
        EXPECT_NEAR(frames.WorstBetween(kAttackFrom, kAttackTo), 0.0, 15.0) << "slides into the note";
        EXPECT_LT(notestest::WorstSubOctaveDb(samples, kRate, note.hz), -30.0) << "energy at half the frequency";
        EXPECT_LT(keyvora::analysis::WorstHalfHarmonicsDb(samples, kRate, note.hz), -20.0)
            << "half-harmonics in the first 80 ms: an octave-low grunt";
        const auto sustain = Sustain(samples);
        EXPECT_LT(notestest::BandShareDb(sustain, kRate, 16000, 22000), -45.0) << "folded noise at the top";
        // A recording stretched up over many notes plays its vibrato faster the higher it goes.
        const auto vibrato = keyvora::analysis::MeasureVibrato(samples, kRate, note.hz, 0.4, kSteadyTo);
        if (vibrato.depthCents >= 5) {
            EXPECT_LT(vibrato.rateHz, 7.0) << "vibrato sped up";
        }
    }
}

TEST_P(InstrumentSamples, DecayLikeAStringOrHoldASteadyLevel) {
    constexpr double kHop = 0.01;
    for (const auto& [name, clip] : DecodedNotes(GetParam().folder)) {
        SCOPED_TRACE(name);
        const auto samples = ToFloat(*clip);
        if (IsPlucked(GetParam().timbre)) {
            // A looped tail holds where a string goes on dying away.
            const auto levels = keyvora::analysis::FrameLevelsDb(samples, kRate, 0.02, kHop);
            const double early = DecayRate(levels, kHop, 0.15, 0.6), late = DecayRate(levels, kHop, 0.7, 1.3);
            EXPECT_LT(late, 0.5 * early) << "the tail stops decaying: " << early << " then " << late << " dB/s";
        } else {
            // The 50 ms level against its 400 ms average: a pulsing breath swings far more than a bow.
            const auto fast = keyvora::analysis::FrameLevelsDb(samples, kRate, 0.05, kHop);
            const auto slow = keyvora::analysis::FrameLevelsDb(samples, kRate, 0.4, kHop);
            double high = -300, low = 300;
            for (std::size_t i = 15; static_cast<double>(i) * kHop + 0.4 <= kSteadyTo; ++i) {
                const double swing = fast[i + 17] - slow[i];
                high = std::max(high, swing);
                low = std::min(low, swing);
            }
            EXPECT_LT(high - low, 10.0) << "the held level pulses";
        }
    }
}

TEST_P(InstrumentSamples, StartAtOnceLastAboutTwoSecondsAndEndInSilence) {
    for (const auto& [name, clip] : DecodedNotes(GetParam().folder)) {
        SCOPED_TRACE(name);
        const auto samples = ToFloat(*clip);
        const float peak = keyvora::analysis::Peak(samples);
        ASSERT_GT(peak, 0.05f);
        const auto onset =
            std::find_if(samples.begin(), samples.end(), [&](float s) { return std::abs(s) > 0.01f * peak; });
        EXPECT_LT(static_cast<double>(onset - samples.begin()) / kRate, 0.005) << "leading silence";
        EXPECT_GE(clip->DurationSeconds(), 1.5);
        // A plucked string rings on, and its file with it.
        EXPECT_LE(clip->DurationSeconds(), IsPlucked(GetParam().timbre) ? 2.6 : 2.0);
        const auto tail = std::span<const float>(samples).last(static_cast<std::size_t>(0.01 * kRate));
        EXPECT_LT(keyvora::analysis::Peak(tail), 0.01f * peak) << "cut off instead of released";
        if (IsPlucked(GetParam().timbre)) {
            // Where the last 0.6 s fade it out, the string has all but died away.
            const auto levels = keyvora::analysis::FrameLevelsDb(samples, kRate, 0.05, 0.01);
            const auto fadeStart = static_cast<std::size_t>((clip->DurationSeconds() - 0.6) / 0.01);
            const double loudest = *std::max_element(levels.begin(), levels.end());
            EXPECT_LT(levels[std::min(fadeStart, levels.size() - 1)] - loudest, -25.0)
                << "faded out while still ringing";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SampleLibrary, InstrumentSamples, ::testing::ValuesIn(AllSampleSets()), [](const auto& param) {
    return (param.param.folder.starts_with("Audio/Check/") ? "Check" : "") + param.param.timbre;
});

// Every note at the level streaming services aim at, in one narrow band, none clipping a phone's
// converter.
TEST(SampleLibrary, AllNotesShareOneLoudnessUnderATruePeakCeiling) {
    double quietest = 0, loudest = -200;
    std::string quietestName, loudestName;
    for (const SampleSet& set : AllSampleSets()) {
        for (const auto& [name, clip] : DecodedNotes(set.folder)) {
            const auto samples = ToFloat(*clip);
            const double lufs = keyvora::analysis::MaxMomentaryLoudness(samples, kRate);
            const std::string label = set.folder + " " + name;
            if (lufs < quietest) quietest = lufs, quietestName = label;
            if (lufs > loudest) loudest = lufs, loudestName = label;
            EXPECT_LE(keyvora::analysis::TruePeakDb(samples), -1.0) << label;
        }
    }
    EXPECT_LT(loudest - quietest, 1.0) << "loudest " << loudestName << " " << loudest << " LUFS, quietest "
                                       << quietestName << " " << quietest << " LUFS";
    EXPECT_NEAR(loudest, -16.0, 0.5);
    EXPECT_NEAR(quietest, -16.0, 1.0);
}

// A note's normalised correlation with another at lag 0, over their first second: 1 when both are
// one recording (two different notes of one pitch that both start on a strong fundamental reach
// 0.9).
double Likeness(const std::vector<float>& a, const std::vector<float>& b) {
    const std::size_t n = std::min({a.size(), b.size(), static_cast<std::size_t>(kRate)});
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) ab += a[i] * b[i], aa += a[i] * a[i], bb += b[i] * b[i];
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

// Each instrument its own timbre: no note of one is another's recording, byte for byte or played
// again under another name.
// The check's timbres are compared with the trained ones where both hold the note: an untrained
// timbre that is a trained one's recording would test nothing new.
TEST(SampleLibrary, NoTwoInstrumentsShareARecording) {
    const auto sets = AllSampleSets();
    std::vector<std::map<std::string, std::vector<float>>> notes;
    for (const SampleSet& set : sets) {
        auto& decoded = notes.emplace_back();
        for (const auto& [name, clip] : DecodedNotes(set.folder)) decoded.emplace(name, ToFloat(*clip));
    }
    for (const auto& note : AskedNotes({2, 3, 4, 5, 6})) {
        for (std::size_t i = 0; i < notes.size(); ++i) {
            for (std::size_t j = i + 1; j < notes.size(); ++j) {
                const auto a = notes[i].find(note.name), b = notes[j].find(note.name);
                if (a == notes[i].end() || b == notes[j].end()) continue;
                EXPECT_LT(Likeness(a->second, b->second), 0.99)
                    << sets[i].folder << " and " << sets[j].folder << " " << note.name;
            }
        }
    }
}

// The voice sings an "ah" whose formants stay put: at every pitch its strongest partial lies in
// the vowel's first two formants, where a single recording stretched over the range moves them up
// with the pitch; and it sways at a singer's 5 to 6 Hz at every pitch.
TEST(SampleLibrary, VoiceSingsAFixedVowelWithANaturalVibrato) {
    const auto notes = DecodedNotes(Instrument::Voice);
    for (const auto& note : AskedNotes()) {
        SCOPED_TRACE(note.name);
        const auto samples = ToFloat(*notes.at(note.name));
        const auto sustain = Sustain(samples);
        double strongestDb = -300, strongestHz = 0;
        for (int k = 1; k <= 10; ++k) {
            const double db = notestest::BandShareDb(sustain, kRate, k * note.hz * 0.97, k * note.hz * 1.03);
            if (db > strongestDb) strongestDb = db, strongestHz = k * note.hz;
        }
        EXPECT_GT(strongestHz, 600.0);
        EXPECT_LT(strongestHz, 1400.0);
        EXPECT_GT(notestest::BandShareDb(sustain, kRate, 1.5 * note.hz, 20000), -20.0) << "nearly a sine";
        const auto vibrato = keyvora::analysis::MeasureVibrato(samples, kRate, note.hz, 0.4, kSteadyTo);
        EXPECT_GT(vibrato.depthCents, 10.0);
        EXPECT_GE(vibrato.rateHz, 5.0);
        EXPECT_LE(vibrato.rateHz, 6.0);
    }
}

// A sung note rises once, with no second attack.
TEST(SampleLibrary, VoiceNotesRiseOnce) {
    for (const auto& [name, clip] : DecodedNotes(Instrument::Voice)) EXPECT_LT(DeepestDip(ToFloat(*clip)), 4.0) << name;
}

class FeedbackClip : public ::testing::TestWithParam<const char*> {};

TEST_P(FeedbackClip, IsShortAudibleAndNamesNoNoteOfTheRangeAsked) {
    kv::HeadlessResourceLoader listing{KEYVORA_ASSETS_DIR};
    const auto listed = listing.LoadClip(GetParam());
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->path, GetParam()) << "the record names feedback clips by their field names";

    kv::SdlResourceLoader loader{KEYVORA_ASSETS_DIR};
    const auto clip = loader.LoadClip(GetParam());
    ASSERT_TRUE(clip);
    EXPECT_LE(clip->DurationSeconds(), 0.6);
    const auto samples = ToFloat(*clip);
    const float peak = keyvora::analysis::Peak(samples);
    EXPECT_GT(peak, 0.02f);
    const auto tail = std::span<const float>(samples).last(static_cast<std::size_t>(0.01 * kRate));
    EXPECT_LT(keyvora::analysis::Peak(tail), 0.01f * peak) << "cut off while ringing";
    // A phone speaker plays nothing below 300 Hz; what lies there rumbles on headphones.
    EXPECT_LT(notestest::BandShareDb(samples, kRate, 0, 300), -10.0) << "more than a tenth of the power below 300 Hz";
    // A little below the notes (-16 LUFS), never above them, never clipping.
    const double lufs = keyvora::analysis::MaxMomentaryLoudness(samples, kRate);
    EXPECT_LT(lufs, -17.0);
    EXPECT_GT(lufs, -24.0);
    EXPECT_LE(keyvora::analysis::TruePeakDb(samples), -1.0);
    // Either next to nothing sounds where the notes' fundamentals lie, or nothing there is steady.
    if (notestest::BandShareDb(samples, kRate, 240, 1050) < -20) return;
    for (const auto& note : AskedNotes()) {
        const auto pitch = keyvora::analysis::MeasurePitch(samples, kRate, note.hz);
        EXPECT_FALSE(pitch.found && pitch.spreadCents < 30) << "sounds like " << note.name;
    }
}

// The chime strikes between the notes, and so do its upper partials: no note from C4 up holds a
// partial within 15 cents of it.
TEST(SampleLibrary, CorrectSoundsPartialsFallBetweenTheNotes) {
    kv::SdlResourceLoader loader{KEYVORA_ASSETS_DIR};
    const auto clip = loader.LoadClip("correctSound");
    ASSERT_TRUE(clip);
    const auto samples = ToFloat(*clip);
    for (int midi = 60; midi <= 132; ++midi) {
        const double hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
        EXPECT_LT(
            notestest::BandShareDb(samples, kRate, hz * std::pow(2.0, -15 / 1200.0), hz * std::pow(2.0, 15 / 1200.0)),
            -30.0)
            << "a partial on MIDI note " << midi;
    }
}

// The pitch check's maskers: about 1.5 s of quick tones spread over several octaves, as loud as the
// feedback clips, and no steady pitch of any note the check asks over their length.
TEST(SampleLibrary, MaskersRunQuickTonesOverSeveralOctaves) {
    kv::SdlResourceLoader loader{KEYVORA_ASSETS_DIR};
    const auto maskers = loader.LoadAllClips(kMaskerFolder);
    ASSERT_GE(maskers.size(), 4u);
    for (const auto& clip : maskers) {
        SCOPED_TRACE(clip->path);
        EXPECT_NEAR(clip->DurationSeconds(), 1.5, 0.1);
        const auto samples = ToFloat(*clip);
        const double lufs = keyvora::analysis::MaxMomentaryLoudness(samples, kRate);
        EXPECT_LT(lufs, -17.0);
        EXPECT_GT(lufs, -24.0);
        EXPECT_LE(keyvora::analysis::TruePeakDb(samples), -1.0);
        for (const auto& [low, high] : {std::pair{110.0, 440.0}, std::pair{440.0, 1760.0}, std::pair{1760.0, 7040.0}})
            EXPECT_GT(notestest::BandShareDb(samples, kRate, low, high), -25.0) << low << " to " << high << " Hz";
        for (const auto& note : AskedNotes({2, 3, 4, 5, 6})) {
            const auto pitch = keyvora::analysis::MeasurePitch(samples, kRate, note.hz);
            EXPECT_FALSE(pitch.found && pitch.spreadCents < 30) << "sounds like " << note.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SampleLibrary, FeedbackClip,
                         ::testing::Values("correctSound", "incorrectSound", "neutralSound"));

}  // namespace
