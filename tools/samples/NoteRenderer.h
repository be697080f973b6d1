// Renders single notes of the app's instruments from a General MIDI soundfont with FluidSynth.
#pragma once

#include <string>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace keyvora::samples {

class NoteRenderer {
public:
    // Loads the soundfont into a dry synthesizer (no chorus, no reverb) at the given rate.
    NoteRenderer(const std::string& soundfont, double sampleRate);
    ~NoteRenderer();
    NoteRenderer(const NoteRenderer&) = delete;
    NoteRenderer& operator=(const NoteRenderer&) = delete;

    // Plays one note of the instrument (index into kInstrumentPrograms) for holdSeconds, then lets
    // it release until totalSeconds, bent by bendCents. Returns the mono mix of both channels.
    std::vector<float> Render(int instrument, int midiNote, double bendCents, double holdSeconds,
                              double totalSeconds);

private:
    void RenderInto(std::vector<float>& out, std::size_t frames);

    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    double sampleRate_;
};

}  // namespace keyvora::samples
