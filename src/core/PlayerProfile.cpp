// Loading, saving, level-up and reset of the player profile.
#include "core/PlayerProfile.h"

#include "core/GameEvents.h"
#include "host/Platform.h"

namespace {
constexpr int kMaxLevel = 10;
const std::string kDefaultName = "Player";
}  // namespace

void PlayerProfile::Load() {
    auto& prefs = kv::Platform::Prefs();
    playerLevel = prefs.GetInt("playerLevel", 1);
    playerName = prefs.GetString("playerName", kDefaultName);
    firstTimeLaunch = IntToBool(prefs.GetInt("firstTimeLaunch", 1));
    firstTimeSpeedTraining = IntToBool(prefs.GetInt("firstTimeSpeedTraining", 1));
    firstTimeAccuracyTraining = IntToBool(prefs.GetInt("firstTimeAccuracyTraining", 1));
    firstTimeTesting = IntToBool(prefs.GetInt("firstTimeTesting", 1));
}

void PlayerProfile::Save() {
    auto& prefs = kv::Platform::Prefs();
    prefs.SetInt("playerLevel", playerLevel);
    prefs.SetString("playerName", playerName);
    prefs.SetInt("firstTimeLaunch", BoolToInt(firstTimeLaunch));
    prefs.SetInt("firstTimeSpeedTraining", BoolToInt(firstTimeSpeedTraining));
    prefs.SetInt("firstTimeAccuracyTraining", BoolToInt(firstTimeAccuracyTraining));
    prefs.SetInt("firstTimeTesting", BoolToInt(firstTimeTesting));
    prefs.Flush();
}

void PlayerProfile::LevelUp() {
    if (playerLevel >= kMaxLevel) return;
    ++playerLevel;
    Save();
    GameEvents::playerLevelChanged.Invoke();
}

void PlayerProfile::ClearPlayerProfile() {
    playerLevel = 1;
    firstTimeSpeedTraining = true;
    firstTimeAccuracyTraining = true;
    firstTimeTesting = true;
    playerName = kDefaultName;
    Save();
    GameEvents::playerLevelChanged.Invoke();
    GameEvents::playerNameChanged.Invoke();
}

void PlayerProfile::ResetToStartValues() {
    playerLevel = 0;
    playerName.clear();
    firstTimeLaunch = false;
    firstTimeSpeedTraining = false;
    firstTimeAccuracyTraining = false;
    firstTimeTesting = false;
}
