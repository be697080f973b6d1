// The General MIDI program that renders each instrument of the app, in the app's instrument order.
#pragma once

#include <array>

namespace keyvora::samples {

struct InstrumentProgram {
    const char* name;  // the instrument's exact name, also its sample folder
    int program;       // General MIDI program, 0-based (GM number minus one)
    int velocity;
};

// Index i is the instrument whose enumeration value is i (Harp 0 ... Voice 15).
inline constexpr std::array<InstrumentProgram, 16> kInstrumentPrograms{{
    {"Harp", 46, 100},       // Orchestral Harp
    {"Clarinet", 71, 100},   // Clarinet
    {"Piano", 0, 100},       // Acoustic Grand Piano
    {"Flute", 73, 100},      // Flute
    {"Guitar", 24, 100},     // Acoustic Guitar (nylon)
    {"Violin", 40, 100},     // Violin
    {"Saxophone", 65, 100},  // Alto Sax
    {"Trumpet", 56, 100},    // Trumpet
    {"Bagpipes", 109, 100},  // Bag pipe
    {"Viola", 41, 100},      // Viola
    {"Cello", 42, 100},      // Cello
    {"Oboe", 68, 100},       // Oboe
    {"Sitar", 104, 100},     // Sitar
    {"Accordion", 21, 100},  // Accordion
    {"Organ", 20, 100},      // Reed Organ
    {"Voice", 53, 100},      // Voice Oohs: one sung voice
}};

}  // namespace keyvora::samples
