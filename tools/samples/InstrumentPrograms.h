// The soundfont presets that render each instrument of the app, in the app's instrument order, then
// the timbres only the pitch check plays.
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

// The instruments the modes train with come first: index i is the instrument whose enumeration
// value is i (Harp 0 ... Voice 15).
inline constexpr int kTrainedPrograms = 16;
// Index i is the instrument whose enumeration value is i (Harp 0 ... Voice 15); after them, from
// kTrainedPrograms on, the timbres no mode trains with, which only the pitch check plays.
inline constexpr std::array<InstrumentProgram, 20> kInstrumentPrograms{{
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
    {"Vibraphone", {0, 11}, Envelope::Plucked},   // Vibraphone
    {"FrenchHorn", {0, 60}, Envelope::Steadied},  // French Horn: its breath swells a few notes
    {"Bassoon", {0, 70}, Envelope::Held},         // Bassoon
    {"Harpsichord", {0, 6}, Envelope::Plucked},   // Harpsichord
}};

// Octave 4 and 5 of every trained instrument are rendered into "Audio/Notes/<name>" for the modes.
inline constexpr int kTrainedOctaves[] = {4, 5};

// A timbre at an octave the pitch check asks beyond the trained notes; its twelve notes are rendered
// into "Audio/Check/<name>". Each timbre keeps to octaves it can play.
struct CheckSet {
    const char* name;  // a name of kInstrumentPrograms
    int octave;
};
inline constexpr CheckSet kCheckSets[] = {
    {"Cello", 2},      {"Cello", 3},       {"Viola", 3},       {"Piano", 6},      {"Flute", 6},
    {"Vibraphone", 4}, {"Vibraphone", 5},  {"FrenchHorn", 3},  {"FrenchHorn", 4}, {"Bassoon", 2},
    {"Bassoon", 3},    {"Harpsichord", 4}, {"Harpsichord", 5},
};

// The key at which midiNote is rendered on the instrument.
constexpr int RenderedKey(const InstrumentProgram& instrument, int midiNote) {
    return midiNote >= instrument.shiftFrom ? instrument.shiftSource : midiNote;
}

}  // namespace keyvora::samples
