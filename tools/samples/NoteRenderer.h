// Renders single notes of the app's instruments from a General MIDI soundfont with FluidSynth.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace keyvora::samples {

class NoteRenderer {
public:
    // The pitch bend changes every this many frames: seven of FluidSynth's 64-frame blocks, 10 ms.
    static constexpr std::size_t kBendStep = 448;

    // Loads the soundfont into a dry synthesizer (no chorus, no reverb) at the given rate.
    NoteRenderer(const std::string& soundfont, double sampleRate);
    ~NoteRenderer();
    NoteRenderer(const NoteRenderer&) = delete;
    NoteRenderer& operator=(const NoteRenderer&) = delete;

    // Plays one note of the instrument (index into kInstrumentPrograms) for holdSeconds, then lets
    // it release until totalSeconds; both are rounded up to whole bend steps. bendCents[k] bends
    // the pitch from frame k * kBendStep on, the last value holding to the end. Returns the mono
    // mix of both channels. Every note starts on a fresh block with its voices in the same state,
    // so the result does not depend on what was rendered before.
    std::vector<float> Render(int instrument, int midiNote, std::span<const double> bendCents, double holdSeconds,
                              double totalSeconds);

private:
    void RenderInto(std::vector<float>& out, std::size_t frames);
    // Stops every voice of the channel and renders until they are all free again.
    void Silence(int channel);

    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    double sampleRate_;
};

}  // namespace keyvora::samples
