// Who the player is: name, level, and the flags that show the welcome and each tutorial once.
#pragma once

#include <string>

class PlayerProfile {
public:
    PlayerProfile() = delete;

    // The stored fields. The key table of PlayerProfile.cpp gives each its key, the value a missing
    // key loads as and its start value; they are zero until Load or ResetToStartValues runs.
    static inline int playerLevel;  // 1 to 10 once loaded; the level of the next test to pass
    static inline std::string playerName;
    static inline bool firstTimeLaunch;
    static inline bool firstTimeSpeedTraining;
    static inline bool firstTimeAccuracyTraining;
    static inline bool firstTimeTesting;
    static inline bool firstTimeDailyTraining;

    // Reads the seven keys (a missing one gives its default). Does not flush.
    static void Load();
    // Writes the seven fields, then flushes the preference store.
    static void Save();
    // Raises the level by one up to 10, saves and raises playerLevelChanged; at 10 does nothing.
    static void LevelUp();
    // A new player's profile, except that firstTimeLaunch keeps its value, and daily training's
    // path from its start; saves, then raises playerLevelChanged and playerNameChanged.
    static void ClearPlayerProfile();

    // Puts every field back to its value before loading (a fresh test world).
    static void ResetToStartValues();
};
