// The clip mixer: clips sum and end on their own, and the limiter turns chords down without clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "host/ClipMixer.h"

namespace {

constexpr int kRate = 44100;

kv::AudioClip Clip(std::vector<int16_t> samples, std::string name = "clip") {
    auto clip = std::make_shared<kv::SoundClip>();
    clip->path = std::move(name);
    clip->samples = std::move(samples);
    return clip;
}

kv::AudioClip Sine(double hz, double amplitude, double seconds) {
    std::vector<int16_t> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * i / kRate)));
    return Clip(std::move(samples), "sine");
}

void Start(kv::ClipMixer& mixer, const kv::AudioClip& clip) { mixer.Start(clip, clip->samples); }

// Mixes `count` samples in buffers of `buffer`.
std::vector<int16_t> MixFor(kv::ClipMixer& mixer, std::size_t count, std::size_t buffer = 512) {
    std::vector<int16_t> out(count);
    for (std::size_t at = 0; at < count; at += buffer)
        mixer.Mix(std::span<int16_t>(out).subspan(at, std::min(buffer, count - at)));
    return out;
}

TEST(ClipMixerTest, ALoneClipPassesUnchangedAndEndsOnItsOwn) {
    kv::ClipMixer mixer(kRate);
    const auto clip = Sine(440, 32000, 0.05);
    Start(mixer, clip);
    const auto out = MixFor(mixer, clip->samples.size() + 700);
    EXPECT_TRUE(std::equal(clip->samples.begin(), clip->samples.end(), out.begin()));
    EXPECT_TRUE(std::all_of(out.begin() + static_cast<long>(clip->samples.size()), out.end(),
                            [](int16_t s) { return s == 0; }));
    EXPECT_TRUE(mixer.idle());
}

TEST(ClipMixerTest, QuietClipsSumAndNoneCutsAnother) {
    kv::ClipMixer mixer(kRate);
    const auto a = Clip(std::vector<int16_t>(1000, 100));
    Start(mixer, a);
    MixFor(mixer, 300);
    for (int i = 0; i < 100; ++i) Start(mixer, Clip(std::vector<int16_t>(2000, 1)));
    EXPECT_EQ(mixer.playing(), 101u);
    const auto out = MixFor(mixer, 1500);
    EXPECT_EQ(out[0], 200);    // a, and the hundred started after it
    EXPECT_EQ(out[699], 200);  // a's last sample
    EXPECT_EQ(out[700], 100);  // a has ended, the others go on
    EXPECT_EQ(out[1499], 100);
    EXPECT_EQ(mixer.playing(), 100u);
    MixFor(mixer, 500);
    EXPECT_TRUE(mixer.idle());
}

TEST(ClipMixerTest, AChordIsLimitedWithoutClippingAndTheGainComesBack) {
    kv::ClipMixer mixer(kRate);
    for (double hz : {261.63, 329.63, 392.0, 523.25}) Start(mixer, Sine(hz, 30000, 0.5));
    const auto chord = MixFor(mixer, static_cast<std::size_t>(0.5 * kRate));
    // A hard clip of this chord flattens most of it at full scale; the limiter reaches it only at
    // the peaks that set its gain.
    const auto atCeiling = std::count_if(chord.begin(), chord.end(), [](int16_t s) { return std::abs(s) >= 32700; });
    EXPECT_LT(atCeiling, static_cast<long>(chord.size() / 20));
    EXPECT_GT(*std::max_element(chord.begin(), chord.end()), 25000);
    // Half a second of quiet later (five release times), a lone clip is heard at its own level.
    MixFor(mixer, static_cast<std::size_t>(0.5 * kRate));
    const auto quiet = Sine(440, 10000, 0.05);
    Start(mixer, quiet);
    const auto after = MixFor(mixer, quiet->samples.size());
    EXPECT_NEAR(*std::max_element(after.begin(), after.end()), 10000, 10);
}

TEST(ClipMixerTest, TheFirstSoundIsToldOnceInTheBufferWhereItIsMixed) {
    kv::ClipMixer mixer(kRate);
    std::vector<std::string> heard;
    mixer.SetFirstSoundObserver([&](const kv::SoundClip& clip) { heard.push_back(clip.path); });
    std::vector<int16_t> late(2000, 0);
    std::fill(late.begin() + 1200, late.end(), 50);
    Start(mixer, Clip(late, "late"));
    Start(mixer, Clip(std::vector<int16_t>(100, 0), "silent"));
    MixFor(mixer, 1024);
    EXPECT_TRUE(heard.empty());
    MixFor(mixer, 512);
    EXPECT_EQ(heard, std::vector<std::string>{"late"});
    MixFor(mixer, 1024);
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
