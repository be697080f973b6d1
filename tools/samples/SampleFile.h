// Writes the app's sound files, mono 16-bit PCM as Ogg Vorbis, and reads them back, through libsndfile.
#pragma once

#include <filesystem>
#include <vector>

namespace keyvora::samples {

// The extension of the sound files written: feedback clips and most notes are Ogg Vorbis.
inline constexpr const char* kSampleExtension = ".ogg";
// Notes below this MIDI number (F3) are FLAC: Vorbis's noise under them reads as a tone an octave
// down, the cue the samples must not give, whatever its quality.
inline constexpr int kLowestVorbisNote = 53;

// The extension a note of this MIDI number is written with.
inline const char* SampleExtension(int midiNote) { return midiNote < kLowestVorbisNote ? ".flac" : kSampleExtension; }

// Written as FLAC when the path ends in .flac, else as Ogg Vorbis; throws std::runtime_error when
// the file cannot be written.
void WriteSample(const std::filesystem::path& path, const std::vector<short>& pcm, int sampleRate);

// The file's first channel as decoded, in -1..1; throws std::runtime_error when it cannot be read.
std::vector<float> ReadSample(const std::filesystem::path& path);

}  // namespace keyvora::samples
