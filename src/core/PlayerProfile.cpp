// Loading, saving, level-up and reset of the player profile.
#include "core/PlayerProfile.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "core/StoreTable.h"
#include "host/storage/MemoryPreferenceStore.h"
#include "host/Platform.h"

namespace {
constexpr int kMaxLevel = 10;

// Every key of the store, in the order of reading and writing: key, field, the value a missing
// key loads as, then the start value.
const StoreTable& Table() {
    using T = StoreTable;
    static const StoreTable table = {
        T::Value("playerLevel", PlayerProfile::playerLevel, 1, 0),
        T::Value("playerName", PlayerProfile::playerName, "Player", ""),
        T::Value("firstTimeLaunch", PlayerProfile::firstTimeLaunch, true, false),
        T::Value("firstTimeSpeedTraining", PlayerProfile::firstTimeSpeedTraining, true, false),
        T::Value("firstTimeAccuracyTraining", PlayerProfile::firstTimeAccuracyTraining, true, false),
        T::Value("firstTimeTesting", PlayerProfile::firstTimeTesting, true, false),
        T::Value("firstTimeDailyTraining", PlayerProfile::firstTimeDailyTraining, true, false),
    };
    return table;
}
}  // namespace

// A stored level outside 1 to 10 (a damaged or edited file) is read as the nearest level, so that
// every screen and the test agree on it.
void PlayerProfile::Load() {
    Table().Load(kv::Platform::Prefs());
    playerLevel = std::clamp(playerLevel, 1, kMaxLevel);
}

void PlayerProfile::Save() {
    Table().Save(kv::Platform::Prefs());
    kv::Platform::Prefs().Flush();
}

void PlayerProfile::LevelUp() {
    if (playerLevel >= kMaxLevel) return;
    ++playerLevel;
    Save();
    GameEvents::playerLevelChanged.Invoke();
}

void PlayerProfile::ClearPlayerProfile() {
    const bool launched = firstTimeLaunch;
    Table().Load(kv::MemoryPreferenceStore{});  // a new player's profile is what a first start loads
    firstTimeLaunch = launched;
    kv::Platform::History().StorePathState("");
    Save();
    GameEvents::playerLevelChanged.Invoke();
    GameEvents::playerNameChanged.Invoke();
}

void PlayerProfile::ResetToStartValues() { Table().Reset(); }
