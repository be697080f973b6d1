// Shared fixture of the catalogue and sound player tests: scripted folders and a recording output.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreStatics.h"
#include "host/runtime/Random.h"
#include "host/ResourceLoader.h"
#include "host/headless/RecordingSoundOutput.h"
#include "notes/NotesStatics.h"
#include "support/TestWorld.h"

namespace notestest {

// Delivers the clips named for each folder, in the given order, and notes which folders were asked for.
class ScriptedLoader : public kv::ResourceLoader {
public:
    std::map<std::string, std::vector<std::string>> folders;
    std::vector<std::string> requested;
    std::vector<kv::AudioClip> delivered;  // the clips of the last folder loaded

    std::vector<kv::AudioClip> LoadAllClips(const std::string& folder) override {
        requested.push_back(folder);
        delivered.clear();
        for (const auto& name : folders[folder]) delivered.push_back(Clip(folder + "/" + name));
        return delivered;
    }
    kv::AudioClip LoadClip(const std::string& path) override { return Clip(path); }

    static kv::AudioClip Clip(const std::string& path) {
        auto clip = std::make_shared<kv::SoundClip>();
        clip->path = path;
        return clip;
    }
};

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.services.resources = &loader;
        world.Install();
        kv::Random::Seed(7);
    }
    void TearDown() override { world.Reset(); }

    std::vector<std::string> Played() const {
        std::vector<std::string> paths;
        for (const auto& entry : sound.played()) paths.push_back(entry.path);
        return paths;
    }

    ScriptedLoader loader;
    kvtest::TestWorld world{{&ResetCoreStatics, &ResetNotesStatics}};
    kv::RecordingSoundOutput& sound = world.sound;
};

}  // namespace notestest
