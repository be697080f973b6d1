// The real audio device path, heard through SDL's disk audio driver: what was played is in the output.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "PartialPitch.h"
#include "analysis/PitchEstimate.h"
#include "host/sdl/SdlResourceLoader.h"
#include "host/sdl/SdlSoundOutput.h"

#include <SDL.h>

namespace {

// Plays clips through SdlSoundOutput on SDL's disk driver, which writes the audio to a file, and
// then measures what was written. SetUp sets the driver's environment variables before a test
// builds its output, because SDL reads them when audio is opened. Recorded turns the file into
// floats, Between cuts out a stretch of time, and the notestest functions measure pitch and energy
// there. Other tests look at when the device pauses, closes and opens again. Waits are in real
// time, and kRate, which turns seconds into sample positions, has to match the device's rate.
constexpr double kRate = 44100;

class DiskAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = std::filesystem::temp_directory_path() / ("keyvora-disk-audio-" + std::to_string(getpid()) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        kv::SdlResourceLoader loader{KEYVORA_ASSETS_DIR};
        a4 = loader.LoadClip("Audio/Notes/Piano/A4");
        e5 = loader.LoadClip("Audio/Notes/Piano/E5");
        // A fatal failure in SetUp keeps the test body from running, so the tests use both clips
        // without checking them.
        ASSERT_TRUE(a4 && e5);
    }
    // The environment belongs to the whole process, so the variables must not reach later tests.
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(file);
    }

    // What the device was given: 16-bit mono at the mixer's rate, from the device's opening on,
    // trimmed to start at the first sound.
    std::vector<float> Recorded() const {
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The division drops an odd last byte, so the copy below stays within both buffers.
        std::vector<int16_t> pcm(bytes.size() / 2);
        std::memcpy(pcm.data(), bytes.data(), pcm.size() * 2);
        // The device may write silence before the clip starts. Time 0 is therefore the first
        // nonzero sample, and a file of pure silence gives an empty result.
        auto first = std::find_if(pcm.begin(), pcm.end(), [](int16_t s) { return s != 0; });
        std::vector<float> out;
        for (auto it = first; it != pcm.end(); ++it) out.push_back(*it / 32768.0f);
        return out;
    }

    // Both ends are clamped to the recording, so a short one gives a short or empty span; callers
    // check the size where that matters. From 0.05 to 0.35 s is about 13230 samples. The span
    // points into s, which must outlive it, and from must not exceed to.
    static std::span<const float> Between(const std::vector<float>& s, double from, double to) {
        const auto a = std::min(s.size(), static_cast<std::size_t>(from * kRate));
        const auto b = std::min(s.size(), static_cast<std::size_t>(to * kRate));
        return std::span<const float>(s).subspan(a, b - a);
    }

    static void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

    std::filesystem::path file;
    kv::AudioClip a4, e5;
};

TEST_F(DiskAudioTest, PianoA4Puts440HzInTheOutput) {
    {
        // The inner block destroys the output before Recorded reads the file.
        kv::SdlSoundOutput output;
        ASSERT_TRUE(output.isOpen());
        ASSERT_EQ(output.driver(), "disk");
        output.Play(a4);
        Wait(0.45);
    }
    const auto recorded = Recorded();
    // Leaves out the first 50 ms, where the note is struck, and ends well before the 0.45 s wait
    // does.
    const auto sustain = Between(recorded, 0.05, 0.35);
    ASSERT_GT(sustain.size(), static_cast<std::size_t>(0.25 * kRate)) << "too little was played";
    // 10 cents either way is about 437.5 to 442.5 Hz.
    EXPECT_NEAR(notestest::FundamentalCents(sustain, kRate, 440.0), 0.0, 10.0);
    const auto octave = notestest::MeasureOctaveEvidence(sustain, kRate, 440.0);
    EXPECT_LT(octave.subOctaveDb, -20.0);
    EXPECT_GT(octave.oddHarmonicsDb, -25.0);
}

TEST_F(DiskAudioTest, TwoNotesStartedATenthApartOverlap) {
    {
        kv::SdlSoundOutput output;
        ASSERT_EQ(output.driver(), "disk");
        output.Play(a4);
        Wait(0.1);
        output.Play(e5);
        Wait(0.45);
    }
    const auto recorded = Recorded();
    // Ends before E5 is started at about 0.1 s; the next window begins well after it.
    const auto before = Between(recorded, 0.01, 0.07);
    const auto together = Between(recorded, 0.2, 0.4);
    ASSERT_GT(together.size(), static_cast<std::size_t>(0.15 * kRate)) << "too little was played";
    // For E5 the band is about 648 to 670 Hz, narrow enough to leave out A4.
    const auto band = [](std::span<const float> s, double hz) {
        return notestest::BandShareDb(s, kRate, hz * 0.983, hz * 1.017);  // ±30 cents
    };
    EXPECT_LT(band(before, 659.26), -30.0) << "E5 sounded before it was played";
    EXPECT_GT(band(together, 440.0), -20.0) << "A4 was cut";
    EXPECT_GT(band(together, 659.26), -20.0) << "E5 did not sound";
}

TEST_F(DiskAudioTest, TheDeviceRunsOnlyWhileAClipSounds) {
    kv::SdlSoundOutput output;
    EXPECT_TRUE(output.paused()) << "nothing has played yet";
    const auto click = std::make_shared<kv::SoundClip>();
    // At kRate, 2000 samples last about 45 ms, so the clip ends soon.
    click->samples.assign(2000, 1000);
    output.Play(click);
    EXPECT_FALSE(output.paused());
    // Polls for up to about a second and stops as soon as the device pauses, so the test is no
    // slower than it must be.
    for (int i = 0; i < 100 && !output.paused(); ++i) Wait(0.01);
    EXPECT_TRUE(output.paused()) << "still running after the clip ended";
    output.Play(click);
    EXPECT_FALSE(output.paused()) << "a later clip must start the device again";
    output.ReleaseIfIdle();
    EXPECT_FALSE(output.released()) << "closed while a clip sounds";
}

TEST_F(DiskAudioTest, AfterASilenceTheDeviceIsClosedAndTheNextClipOpensItAgain) {
    kv::SdlSoundOutput output;
    output.Play(a4);
    Wait(0.1);
    output.ReleaseIfIdle();
    EXPECT_FALSE(output.released()) << "closed while a clip sounds";
    // A release event comes a second after the note's end (earlier ones, of other outputs, find
    // this one still sounding), and the host answers each as below.
    SDL_Event event;
    for (int i = 0; i < 500 && !output.released(); ++i) {
        Wait(0.01);
        // Closing depends on this loop: the output only posts an event, and the thread that polls
        // it must call ReleaseIfIdle. Each round empties the queue and drops other events.
        while (SDL_PollEvent(&event) != 0)
            if (event.type == kv::SdlSoundOutput::ReleaseEventType()) output.ReleaseIfIdle();
    }
    ASSERT_TRUE(output.released()) << "still open seconds after the note ended";
    EXPECT_TRUE(output.paused());
    output.Play(e5);
    EXPECT_FALSE(output.released());
    EXPECT_FALSE(output.paused());
    Wait(0.45);
    // Opening the disk device again starts its file again: what follows is E5 alone.
    const auto recorded = Recorded();
    EXPECT_GT(notestest::BandShareDb(Between(recorded, 0.05, 0.35), kRate, 659.26 * 0.983, 659.26 * 1.017), -20.0);
}

TEST_F(DiskAudioTest, WithoutAUsableDriverTheAppStillRunsSilently) {
    // Replaces the driver set in SetUp with one SDL does not have, so the output has to fall back
    // to the dummy driver.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    kv::SdlSoundOutput output;
    EXPECT_TRUE(output.isOpen());
    EXPECT_EQ(output.driver(), "dummy");
    output.Play(a4);
    // A missing clip must be accepted too; the test passes if the call returns.
    output.Play(nullptr);
}

}  // namespace
