// The pitch check's sounds: its own samples and maskers, loaded only once a check asks for them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/SoundClip.h"
#include "music/CheckVoice.h"

class CheckSamples {
public:
    CheckSamples() = delete;

    // Asks for the check's folders before the other samples still on their way (a browser fetches
    // them only from now on).
    static void Request();
    // Loads each of the check's folders that has arrived; true once all of them are loaded.
    static bool Ready();
    // How much of the check's folders has arrived, 0 to 1.
    static float Progress();
    // The voice's sample of the pitch ("C#"); a trained voice's comes from the note catalogue. Null
    // when there is none.
    static kv::AudioClip Note(const CheckVoice& voice, const std::string& pitch);
    // The maskers, in file-name order; empty before Ready.
    static std::vector<kv::AudioClip> Maskers();

    // Forgets every loaded folder (a fresh test world).
    static void ResetToStartValues();

private:
    static inline std::map<std::string, std::vector<kv::AudioClip>> loaded;
};
