// The whole scene on the headless host, with a player's data folder that outlives restarts of the app.
#include "SceneFixture.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Scene.h"
#include "app/World.h"
#include "core/PlayerProfile.h"
#include "core/Settings.h"
#include "host/storage/FilePreferenceStore.h"
#include "host/runtime/Image.h"
#include "host/runtime/PanelGroup.h"

namespace scenario {

// Runs the scene without a window and gives the tests their means to launch, press and read it.
// SetUp makes a temporary data folder, Launch builds a fresh world and host over it, and TearDown
// ends both and deletes it, so a second Launch in one test is a restart that keeps the player's
// files. The readers of sounds count from `mark` in the host's list, while the File readers go to
// the preference file on disk, not to memory.
void SceneTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "keyvora-scenario-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
}

void SceneTest::TearDown() {
    host.reset();
    ResetWorld();
    std::error_code ignored;
    // The overload with an error code does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::filesystem::remove_all(dataDir, ignored);
}

void SceneTest::Launch(uint64_t seed, Welcome welcome) {
    host.reset();
    ResetWorld();
    kv::HeadlessHost::Options options;
    options.buildScene = BuildScene;
    options.assetsRoot = KEYVORA_ASSETS_DIR;
    options.resources = resources;
    options.dataDir = dataDir;
    options.seed = seed;
    options.idle = idle;
    host = std::make_unique<kv::HeadlessHost>(std::move(options));
    host->Start();
    // Whether the welcome overlay is open is read from its panel, so a restart that does not show
    // it presses nothing.
    if (welcome == Welcome::Close && host->Get<kv::PanelGroup>(paths::kProfile).blocksRaycasts())
        Press(paths::kProfileClose);
    // The new host has its own list of sounds; a mark kept from the old one would skip its first
    // entries.
    mark = 0;
}

void SceneTest::EnableOnly(Instrument instrument) {
    for (auto& [each, enabled] : Settings::enabledInstruments) enabled = each == instrument;
}

void SceneTest::EnterTrainingWithoutTutorial() {
    PlayerProfile::firstTimeAccuracyTraining = false;
    Press(paths::kAccuracyButton);
}

std::vector<std::string> SceneTest::Targets() const {
    std::vector<std::string> names;
    for (const auto& note : Training().targetNotes) names.push_back(note.name);
    return names;
}

std::string SceneTest::WrongNote() const {
    const auto targets = Targets();
    // Returns the first match in the order of the settings, so the choice does not depend on
    // chance.
    for (const auto& [name, enabled] : Settings::accuracyTrainingEnabledNotes)
        if (enabled && std::ranges::find(targets, name) == targets.end()) return name;
    // FAIL() returns without a value and cannot be used in a function that returns one; this
    // records the failure and goes on.
    ADD_FAILURE() << "every enabled note is a target";
    return {};
}

kv::Button& SceneTest::Key(const std::string& name) const { return host->Get<kv::Button>(KeyPath(name)); }

float SceneTest::Alpha(const std::string& path) const { return host->Get<kv::PanelGroup>(path).alpha(); }

float SceneTest::Fill() const { return host->Get<kv::Image>(paths::kProgressBar).fillAmount(); }

std::vector<std::string> SceneTest::SoundsSinceMark() const {
    const auto all = host->Sounds();
    // The mark is capped at the size of the list, so the range cannot run backwards: a mark of 5
    // with 3 sounds gives an empty result.
    return {all.begin() + static_cast<long>(std::min(mark, all.size())), all.end()};
}

std::vector<std::string> SceneTest::NotesSinceMark() const {
    std::vector<std::string> notes;
    for (const auto& path : SoundsSinceMark())
        if (path.starts_with("Audio/Notes/")) notes.push_back(path);
    return notes;
}

int SceneTest::CountSinceMark(const std::string& clip) const {
    const auto sounds = SoundsSinceMark();
    return static_cast<int>(std::ranges::count(sounds, clip));
}

namespace {
nlohmann::json FileValues(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / kv::FilePreferenceStore::kFileName);
    // Without a file the result is an empty object: FileHas then answers false, while FileInt and
    // FileString throw from at().
    if (!in) return nlohmann::json::object();
    return nlohmann::json::parse(in).at("values");
}
}  // namespace

int SceneTest::FileInt(const std::string& key) const { return FileValues(dataDir).at(key).at("int").get<int>(); }

std::string SceneTest::FileString(const std::string& key) const {
    return FileValues(dataDir).at(key).at("string").get<std::string>();
}

bool SceneTest::FileHas(const std::string& key) const { return FileValues(dataDir).contains(key); }

// Every element of the tree, depth first.
void ForEach(const kv::Element& element, const std::function<void(const kv::Element&)>& visit) {
    visit(element);
    for (size_t i = 0; i < element.childCount(); ++i) ForEach(*element.child(i), visit);
}

// The box that takes a control's touches: its own rect and those of the parts inside it that take touches.
kv::Rect TouchBox(const kv::Element& control) {
    kv::Rect box = control.WorldRect();
    ForEach(control, [&box](const kv::Element& e) {
        if (!e.raycastTarget()) return;
        const kv::Rect r = e.WorldRect();
        // Both far edges are taken before x and y move, because the old width counts from the old
        // x. With a box from 10 to 30 and a part from 0 to 5, right is 30 and the width becomes
        // 30; moving x first would give 20.
        const float right = std::max(box.x + box.width, r.x + r.width);
        const float bottom = std::max(box.y + box.height, r.y + r.height);
        box.x = std::min(box.x, r.x);
        box.y = std::min(box.y, r.y);
        box.width = right - box.x;
        box.height = bottom - box.y;
    });
    return box;
}

NoteSample ParseSample(const std::string& path) {
    const std::string prefix = "Audio/Notes/";
    // For "Audio/Notes/Piano/C#4" the prefix is 12 long and the slash is found at 17, giving
    // "Piano" and "C#4". Another prefix, or no slash after the instrument, gives two empty
    // strings.
    const auto slash = path.find('/', prefix.size());
    if (!path.starts_with(prefix) || slash == std::string::npos) return {};
    return {path.substr(prefix.size(), slash - prefix.size()), path.substr(slash + 1)};
}

}  // namespace scenario
