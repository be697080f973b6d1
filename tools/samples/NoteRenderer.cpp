// FluidSynth set-up and single-note rendering with a fine pitch bend.
#include "samples/NoteRenderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

#include "samples/InstrumentPrograms.h"

namespace keyvora::samples {

namespace {

constexpr int kBendRangeSemitones = 2;
constexpr int kBendCentre = 8192;

// Channel 9 is the General MIDI drum channel, so the instruments skip it; each has a channel of its
// own, so that no preset is ever swapped out (and its samples decoded again).
int ChannelOf(int instrument) { return instrument < 9 ? instrument : instrument + 1; }

std::size_t WholeSteps(double seconds, double sampleRate) {
    const auto frames = static_cast<std::size_t>(std::ceil(seconds * sampleRate));
    return (frames + NoteRenderer::kBendStep - 1) / NoteRenderer::kBendStep * NoteRenderer::kBendStep;
}

int BendValue(double cents) {
    const double units = cents / (kBendRangeSemitones * 100.0) * kBendCentre;
    return std::clamp(kBendCentre + static_cast<int>(std::lround(units)), 0, 16383);
}

// FluidSynth fills its shared table of default modulators (the pitch wheel's among them) while it
// makes its first synth; a synth made on another thread meanwhile can copy the table half-filled
// (FluidSynth warns "Modulator with source 1 none") and then ignores the pitch bend. So the workers
// make their synths one at a time.
fluid_synth_t* NewSynth(fluid_settings_t* settings) {
    static std::mutex creating;
    const std::scoped_lock lock(creating);
    return new_fluid_synth(settings);
}

}  // namespace

NoteRenderer::NoteRenderer(const std::string& soundfont, double sampleRate) : sampleRate_(sampleRate) {
    settings_ = new_fluid_settings();
    fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate);
    fluid_settings_setint(settings_, "synth.chorus.active", 0);
    fluid_settings_setint(settings_, "synth.reverb.active", 0);
    fluid_settings_setint(settings_, "synth.midi-channels", 32);
    fluid_settings_setint(settings_, "synth.polyphony", 64);
    fluid_settings_setint(settings_, "synth.cpu-cores", 1);
    fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
    // Only the sixteen chosen presets' samples are read, which keeps every worker's load short.
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings_, "synth.lock-memory", 0);
    fluid_settings_setnum(settings_, "synth.gain", 0.5);
    synth_ = NewSynth(settings_);
    const int font = synth_ ? fluid_synth_sfload(synth_, soundfont.c_str(), 0) : FLUID_FAILED;
    if (font == FLUID_FAILED) {
        if (synth_) delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
        throw std::runtime_error("cannot load soundfont " + soundfont);
    }
    const auto select = [&](int channel, Preset preset) {
        fluid_synth_program_select(synth_, channel, font, preset.bank, preset.program);
        fluid_synth_pitch_wheel_sens(synth_, channel, kBendRangeSemitones);
    };
    for (int i = 0; i < static_cast<int>(kInstrumentPrograms.size()); ++i) {
        if (kInstrumentPrograms[i].source == Source::Soundfont) select(ChannelOf(i), kInstrumentPrograms[i].preset);
    }
    fluid_synth_set_interp_method(synth_, -1, FLUID_INTERP_HIGHEST);
}

NoteRenderer::~NoteRenderer() {
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

std::vector<float> NoteRenderer::Render(int instrument, int midiNote, std::span<const double> bendCents,
                                        double holdSeconds, double totalSeconds) {
    const int channel = ChannelOf(instrument);
    const auto bendAt = [&](std::size_t step) {
        return BendValue(bendCents.empty() ? 0.0 : bendCents[std::min(step, bendCents.size() - 1)]);
    };
    // A voice keeps some state from the note it played last (it shows from the first frame on), so
    // a short note of the same key first leaves every voice this note uses in the same state.
    std::vector<float> prime;
    fluid_synth_pitch_bend(synth_, channel, bendAt(0));
    fluid_synth_noteon(synth_, channel, midiNote, kVelocity);
    RenderInto(prime, 2 * kBendStep);
    Silence(channel);

    const std::size_t hold = WholeSteps(holdSeconds, sampleRate_);
    const std::size_t total = std::max(hold, WholeSteps(totalSeconds, sampleRate_));
    std::vector<float> out;
    out.reserve(total);
    for (std::size_t step = 0; step * kBendStep < total; ++step) {
        fluid_synth_pitch_bend(synth_, channel, bendAt(step));
        if (step == 0) fluid_synth_noteon(synth_, channel, midiNote, kVelocity);
        if (step * kBendStep == hold) fluid_synth_noteoff(synth_, channel, midiNote);
        RenderInto(out, kBendStep);
    }
    Silence(channel);
    return out;
}

void NoteRenderer::Silence(int channel) {
    // Stopped voices are freed over the next blocks; rendering a few lets every one go.
    fluid_synth_all_sounds_off(synth_, channel);
    std::vector<float> discard;
    RenderInto(discard, 4 * kBendStep);
}

void NoteRenderer::RenderInto(std::vector<float>& out, std::size_t frames) {
    constexpr std::size_t kBlock = 1024;
    float left[kBlock], right[kBlock];
    while (frames > 0) {
        const std::size_t n = std::min(frames, kBlock);
        fluid_synth_write_float(synth_, static_cast<int>(n), left, 0, 1, right, 0, 1);
        for (std::size_t i = 0; i < n; ++i) out.push_back(0.5f * (left[i] + right[i]));
        frames -= n;
    }
}

}  // namespace keyvora::samples
