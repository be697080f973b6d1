// Loading and looking up the note samples of each instrument.
#include "notes/NoteDatabase.h"

#include "host/Platform.h"
#include "host/runtime/Random.h"

// Fills and searches a shared map from instrument to sample list. LoadInstrumentData turns a
// folder's clips into named notes and stores them, and both lookups read the list through
// GetInstrumentNotes, so an instrument not loaded yet simply has no notes.
std::string NoteDatabase::InstrumentFolder(Instrument instrument) {
    return "Audio/Notes/" + InstrumentName(instrument);
}

void NoteDatabase::LoadInstrumentData(Instrument instrument) {
    const auto clips = kv::Platform::Resources().LoadAllClips(InstrumentFolder(instrument));
    std::vector<NoteData> notes;
    notes.reserve(clips.size());
    for (const auto& clip : clips) {
        if (clip) notes.push_back({clip->Name(), clip});
    }
    // The whole list is replaced, so loading a folder again once more samples have arrived leaves
    // no duplicates.
    SetInstrumentNotes(instrument, std::move(notes));
}

kv::AudioClip NoteDatabase::GetNote(Instrument instrument, const std::string& noteName) {
    for (const auto& note : GetInstrumentNotes(instrument)) {
        if (note.name == noteName) return note.audio;
    }
    return nullptr;
}

kv::AudioClip NoteDatabase::GetRandomNote(Instrument instrument) {
    const auto& notes = GetInstrumentNotes(instrument);
    // The draw below needs at least one entry to index.
    if (notes.empty()) return nullptr;
    return notes[static_cast<size_t>(kv::Random::Range(0, static_cast<int>(notes.size())))].audio;
}

void NoteDatabase::ResetToStartValues() { instrumentNotes.clear(); }

const std::vector<NoteDatabase::NoteData>& NoteDatabase::GetInstrumentNotes(Instrument instrument) {
    static const std::vector<NoteData> none;
    // Returned by reference for an instrument without a list, so it must outlive the call; find,
    // unlike operator[], adds no entry to the map.
    const auto it = instrumentNotes.find(instrument);
    return it == instrumentNotes.end() ? none : it->second;
}

void NoteDatabase::SetInstrumentNotes(Instrument instrument, std::vector<NoteData> noteData) {
    instrumentNotes[instrument] = std::move(noteData);
}
