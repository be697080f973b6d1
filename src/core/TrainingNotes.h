// The pitch names accuracy training asks: those the player has enabled, or for one visit a level's.
#pragma once

#include <string>
#include <vector>

class TrainingNotes {
public:
    TrainingNotes() = delete;

    // The level whose notes this visit practises (0: none) and those notes. Never stored, so the
    // player's own choice of notes stays as it is, in the settings and on disk.
    static inline int practisedLevel = 0;
    static inline std::vector<std::string> practisedNotes;

    // The names in play: the practised ones, else the enabled ones in the settings' order.
    static std::vector<std::string> Names();
    static bool InPlay(const std::string& name);
    // Whether the player has the note switched on; a note missing from the settings is off.
    static bool Enabled(const std::string& name);
    // Practises the level's notes from now on; no notes leaves the player's own in play.
    static void Practise(int level, std::vector<std::string> notes);
    // Back to the player's own notes (also the start value of a fresh world).
    static void EndPractice();
};
