// The catalogue of recorded notes: each instrument's samples by name, and the twelve pitch names.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/SoundClip.h"
#include "music/Instrument.h"
#include "music/NoteNames.h"

class NoteDatabase {
public:
    NoteDatabase() = delete;

    struct NoteData {
        std::string name;  // the sample's resource name, as "C4"
        kv::AudioClip audio;
    };

    // The twelve pitch names in the order in which the level tests introduce them: the seven
    // naturals from "C", then the five sharps from "C#". Never changed.
    static inline const std::vector<std::string>& noteNames = NoteNames();

    // The instrument's sample folder below the assets, as "Audio/Notes/Piano".
    static std::string InstrumentFolder(Instrument instrument);
    // Loads every clip of "Audio/Notes/<instrument name>" in the loader's order, replacing the
    // instrument's earlier list. A missing or empty folder gives an empty list.
    static void LoadInstrumentData(Instrument instrument);
    // The first sample of the instrument whose name equals noteName exactly; null if none does.
    static kv::AudioClip GetNote(Instrument instrument, const std::string& noteName);
    // A sample of the instrument drawn uniformly at random; null if the instrument has none.
    static kv::AudioClip GetRandomNote(Instrument instrument);

    // Forgets every loaded list (a fresh test world).
    static void ResetToStartValues();

private:
    static const std::vector<NoteData>& GetInstrumentNotes(Instrument instrument);
    static void SetInstrumentNotes(Instrument instrument, std::vector<NoteData> noteData);

    static inline std::map<Instrument, std::vector<NoteData>> instrumentNotes;
};
