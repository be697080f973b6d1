// The sixteen recorded instruments, with the names used in preference keys and sample folders.
#pragma once

#include <string>
#include <vector>

enum class Instrument {
    Harp = 0,
    Clarinet = 1,
    Piano = 2,
    Flute = 3,
    Guitar = 4,
    Violin = 5,
    Saxophone = 6,
    Trumpet = 7,
    Bagpipes = 8,
    Viola = 9,
    Cello = 10,
    Oboe = 11,
    Sitar = 12,
    Accordion = 13,
    Organ = 14,
    Voice = 15,
};

// The exact name of the instrument ("Harp", ... "Voice"); empty for a value outside the list.
const std::string& InstrumentName(Instrument instrument);

// All sixteen instruments, Harp to Voice.
const std::vector<Instrument>& AllInstruments();

// Whether the integer is the value of one of the sixteen instruments.
bool IsInstrumentValue(int value);
