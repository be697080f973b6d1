// The soundfont presets that render each instrument of the app, in the app's instrument order.
#pragma once

#include <array>

namespace keyvora::samples {

// A soundfont preset: General MIDI program (0-based, GM number minus one) in a bank.
struct Preset {
    int bank;
    int program;
};

// How a note's level is shaped after the render.
enum class Envelope {
    Held,      // as recorded
    Plucked,   // a plucked or struck string: the tail keeps the decay rate the note began with
    Steadied,  // level swings slower than the vibrato are evened out over the held part
};

// Where a note's sound comes from.
enum class Source {
    Soundfont,  // the preset's recordings
    SungVowel,  // synthesised (SingVowel)
};

struct InstrumentProgram {
    const char* name;  // the instrument's exact name, also its sample folder
    Preset preset;
    Envelope envelope;
    // From this MIDI note up the note is rendered at the key shiftSource and shifted up to its own
    // pitch (ShiftPitch), so that a top recording stretched over many notes keeps its vibrato rate
    // and its resonances; 128 for never.
    int shiftFrom = 128;
    int shiftSource = 0;
    Source source = Source::Soundfont;
    // The recordings carry a rank an octave below (a 16-foot stop) in part of the range: the whole
    // note passes only its harmonics.
    bool harmonicsOnly = false;
};

inline constexpr int kVelocity = 100;

// Index i is the instrument whose enumeration value is i (Harp 0 ... Voice 15).
inline constexpr std::array<InstrumentProgram, 16> kInstrumentPrograms{{
    {"Harp", {0, 46}, Envelope::Plucked},    // Orchestral Harp
    {"Clarinet", {0, 71}, Envelope::Held},   // Clarinet
    {"Piano", {0, 0}, Envelope::Plucked},    // Acoustic Grand Piano
    {"Flute", {0, 73}, Envelope::Steadied},  // Flute
    {"Guitar", {0, 24}, Envelope::Plucked},  // Acoustic Guitar (nylon)
    {"Violin", {0, 40}, Envelope::Held},     // Violin
    {"Saxophone", {0, 65}, Envelope::Held},  // Alto Sax
    {"Trumpet", {0, 56}, Envelope::Held},    // Trumpet
    {"Bagpipes", {0, 109}, Envelope::Held},  // Bag pipe
    {"Viola", {0, 41}, Envelope::Held},      // Viola
    // Cello; its top recording is D#5 (MIDI 75). Played faster for the notes above, its vibrato
    // would speed up to 8.4 Hz at B5, so from E5 up that recording is shifted instead.
    {"Cello", {0, 42}, Envelope::Held, 76, 75},
    {"Oboe", {0, 68}, Envelope::Held},       // Oboe
    {"Sitar", {0, 104}, Envelope::Plucked},  // Sitar
    {"Accordion", {0, 21}, Envelope::Held},  // Accordion
    // Church Organ, the pipe organ players know; from C5 up its recordings add a 16-foot rank,
    // whose odd partials the comb takes out (its even ones fall on the note's own harmonics).
    {"Organ", {0, 19}, Envelope::Held, 128, 0, Source::Soundfont, true},
    // The font has no solo singer: its choirs beat, and its one periodic voice (Voice Oohs) is
    // nearly a sine whose one recording, stretched over the range, carries its formants and
    // speeds its vibrato up with the pitch. So the voice is sung by synthesis.
    {"Voice", {0, 0}, Envelope::Held, 128, 0, Source::SungVowel},
}};

// The key at which midiNote is rendered on the instrument.
constexpr int RenderedKey(const InstrumentProgram& instrument, int midiNote) {
    return midiNote >= instrument.shiftFrom ? instrument.shiftSource : midiNote;
}

}  // namespace keyvora::samples
