// Shared fixtures of the core tests: a fresh world on a recording preference store, and temp folders.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/CoreStatics.h"
#include "host/storage/MemoryPreferenceStore.h"
#include "support/TestWorld.h"

namespace coretest {

// An in-memory store that logs every read ("get <key>"), write ("set <key>") and flush ("flush").
class RecordingPreferenceStore : public kv::MemoryPreferenceStore {
public:
    int32_t GetInt(const std::string& key, int32_t defaultValue) const override {
        log.push_back("get " + key);
        return MemoryPreferenceStore::GetInt(key, defaultValue);
    }
    float GetFloat(const std::string& key, float defaultValue) const override {
        log.push_back("get " + key);
        return MemoryPreferenceStore::GetFloat(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        log.push_back("get " + key);
        return MemoryPreferenceStore::GetString(key, defaultValue);
    }
    void SetInt(const std::string& key, int32_t value) override {
        log.push_back("set " + key);
        MemoryPreferenceStore::SetInt(key, value);
    }
    void SetFloat(const std::string& key, float value) override {
        log.push_back("set " + key);
        MemoryPreferenceStore::SetFloat(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        log.push_back("set " + key);
        MemoryPreferenceStore::SetString(key, value);
    }
    void Flush() override { log.push_back("flush"); }

    // The entries of the log that begin with the prefix ("get ", "set "), prefix removed, and flushes.
    std::vector<std::string> Entries(const std::string& prefix) const {
        std::vector<std::string> keys;
        for (const auto& e : log) {
            if (e == "flush")
                keys.push_back(e);
            else if (e.starts_with(prefix))
                keys.push_back(e.substr(prefix.size()));
        }
        return keys;
    }
    mutable std::vector<std::string> log;
};

// Whether the splash screen has finished, as the installed platform reports it.
inline bool splashFinished = true;

// The test world of the core layer, shared by the core tests. Never destroyed, so that it outlives
// the platform's own statics.
inline kvtest::TestWorld& CoreWorld() {
    static auto* world = new kvtest::TestWorld{{&ResetCoreStatics}};
    return *world;
}

// Installs the test world with the given store as the platform's preferences, and resets the world.
inline void InstallWorld(kv::PreferenceStore& prefs) {
    CoreWorld().services.prefs = &prefs;
    CoreWorld().services.splashFinished = [] { return splashFinished; };
    splashFinished = true;
    CoreWorld().Install();
}

// A fresh world on an empty recording store.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { InstallWorld(prefs); }
    void TearDown() override { ResetCoreStatics(); }
    RecordingPreferenceStore prefs;
};

// A new empty folder below the system's temporary folder, removed with its content at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The names of the folder's entries, sorted; those that start with `prefix`.
std::vector<std::string> Entries(const std::filesystem::path& folder);
std::vector<std::string> NamesStartingWith(const std::filesystem::path& folder, const std::string& prefix);
// The permission bits of a file, a link followed.
unsigned ModeOf(const std::filesystem::path& path);
// Runs SQL on a database file directly, as another program would; returns the first column of
// the last statement's first row ("" if none).
std::string Sql(const std::filesystem::path& file, const std::string& sql);
std::string ReadText(const std::filesystem::path& file);
void WriteText(const std::filesystem::path& file, const std::string& text);

}  // namespace coretest
