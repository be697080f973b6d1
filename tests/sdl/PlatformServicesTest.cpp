// The desktop's platform services: folders, share sheet, analytics lines, opening URIs, gyroscope.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SdlTestSupport.h"
#include "host/runtime/Button.h"
#include "host/runtime/HostStatics.h"
#include "host/runtime/Label.h"
#include "host/text/Localization.h"
#include "host/runtime/PanelGroup.h"
#include "host/Platform.h"
#include "host/runtime/Runtime.h"
#include "host/headless/RecordingUriOpener.h"
#include "host/sdl/AppFolders.h"
#include "host/sdl/DesktopShareSheet.h"
#include "host/sdl/JsonLinesAnalytics.h"
#include "host/sdl/SdlGyroscope.h"
#include "host/sdl/SdlUriOpener.h"

namespace {

namespace fs = std::filesystem;

// Runs the desktop platform services against the real file system, clipboard and launcher
// programs, and judges each by what it leaves behind: folders and their permissions, log lines,
// opened URIs, reported messages. The file-writing tests keep their output in a TempDir, which
// goes away when the test's scope ends. Tests that need SDL use the SdlServices fixture. The share
// sheet test also works on process-wide state, so it installs its platform services first and
// resets them at the end.
class TempDir {
public:
    // The process id keeps test programs running side by side apart. Two instances in one process
    // share a path, and the second would wipe the first, so only one may be alive at a time.
    TempDir() : path_(fs::temp_directory_path() / ("keyvora-services-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Services that need SDL's video subsystem (clipboard, sensors, the per-user folder).
using SdlServices = SdlEvents;

// The mask drops the set-id and sticky bits, so comparing with owner_all also proves that group
// and others have no access at all.
fs::perms Perms(const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; }

TEST(AppFolders, AnOverriddenDataFolderHoldsThePrivateCacheSoTestRunsStayInside) {
    TempDir temp;
    const auto folders = kv::AppFolders::Resolve(temp.path() / "data");
    EXPECT_EQ(folders.data, temp.path() / "data");
    EXPECT_EQ(folders.cache, temp.path() / "data" / "cache");
    // Nothing in the test creates this folder or its parent, so Resolve must have made both.
    EXPECT_TRUE(fs::is_directory(folders.cache));
    EXPECT_EQ(Perms(folders.cache), fs::perms::owner_all);
}

TEST_F(SdlServices, WithoutAnOverrideDataAndCacheFollowTheXdgFolders) {
    TempDir temp;
    setenv("XDG_DATA_HOME", (temp.path() / "share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (temp.path() / "cache").c_str(), 1);
    // An override set in the shell that runs the tests must not decide the result here.
    unsetenv("KEYVORA_DATA_DIR");
    const auto folders = kv::AppFolders::Resolve({});
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CACHE_HOME");
    // The empty last component gives the expected path a trailing separator. Path comparison
    // counts it, and lexically_normal keeps it while folding doubled separators.
    EXPECT_EQ(fs::path(folders.data).lexically_normal(),
              (temp.path() / "share" / "Keyvora" / "Keyvora" / "").lexically_normal());
    EXPECT_EQ(folders.cache, temp.path() / "cache" / "keyvora");
    EXPECT_EQ(Perms(folders.cache), fs::perms::owner_all);
}

TEST_F(SdlServices, TheDesktopShareSheetCopiesTheTextAndOffersTheFilesFolder) {
    kv::Runtime runtime;
    kv::RecordingUriOpener uri;
    kv::DesktopShareSheet sheet(uri);
    // The same sheet is attached again below once the parts exist, so a failed attach must leave
    // it usable.
    EXPECT_THROW(sheet.AttachOverlay(runtime.Root()), std::invalid_argument) << "the scene has built no overlay";
    // The parts the scene builds for it.
    auto& overlay = runtime.Root().AddChild<kv::PanelGroup>("ShareSheetOverlay");
    overlay.SetActive(false);
    auto& card = overlay.AddChild<kv::Image>("Card");
    card.AddChild<kv::Label>("Title");
    card.AddChild<kv::Label>("Message");
    card.AddChild<kv::Button>("OpenFolder");
    card.AddChild<kv::Button>("Close");
    sheet.AttachOverlay(runtime.Root());
    kv::PlatformServices assets;
    assets.assetsRoot = KEYVORA_ASSETS_DIR;
    // LoadTable is given only a table name, so the assets root has to be installed before it.
    kv::Platform::Install(assets);
    kv::Localization::LoadTable("Localization");
    EXPECT_FALSE(sheet.OverlayShown());
    // Only the last field may reach the clipboard. The space in the folder name is deliberate: the
    // opened URI must carry it as %20, while the message shows it as it is.
    sheet.Share({"/tmp/my cache/sharedimg.png", "My Keyvora results!", "I got 80% correct"});
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "I got 80% correct");
    SDL_free(clip);
    ASSERT_TRUE(sheet.OverlayShown());
    auto* message = dynamic_cast<kv::Label*>(runtime.Root().Find("ShareSheetOverlay/Card/Message"));
    ASSERT_NE(message, nullptr);
    EXPECT_NE(message->text().find("sharedimg.png is saved in\n/tmp/my cache"), std::string::npos) << message->text();
    auto* open = dynamic_cast<kv::Button*>(runtime.Root().Find("ShareSheetOverlay/Card/OpenFolder"));
    ASSERT_NE(open, nullptr);
    // Invoke runs the button's listeners without a pointer event. The listener must open the
    // containing folder, not the file, and close the overlay.
    open->onClick.Invoke();
    EXPECT_EQ(uri.opened(), (std::vector<std::string>{"file:///tmp/my%20cache"}));
    EXPECT_FALSE(sheet.OverlayShown());
    kv::ResetHostStatics();
    kv::Platform::Install({});
}

// A blank or broken line makes parse throw, which fails the test; a file that cannot be opened
// gives an empty list.
std::vector<nlohmann::json> JsonLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(JsonLinesAnalytics, EachEventIsOneJsonLineInAPrivateFileWithItsValuesTyped) {
    TempDir temp;
    const fs::path file = temp.path() / "analytics.jsonl";
    kv::JsonLinesAnalytics analytics(file);
    analytics.ScreenVisit("Menu");
    analytics.CustomEvent("test_results_shared", {{"test_percentage", 87.5f}});
    // 87.5 is exact in binary and survives short printing, but 200/3 does not: written as 66.6667
    // it would read back as a different float.
    analytics.CustomEvent("test_results_shared", {{"test_percentage", 200.0f / 3}});
    // The analytics object is still alive here, so each event must already be in the file when its
    // call returns.
    const auto lines = JsonLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "screen_visit");
    EXPECT_EQ(lines[0]["parameters"]["screen_name"], "Menu");
    EXPECT_EQ(lines[1]["event"], "test_results_shared");
    EXPECT_TRUE(lines[1]["parameters"]["test_percentage"].is_number());
    EXPECT_EQ(lines[1]["parameters"]["test_percentage"].get<float>(), 87.5f);
    EXPECT_EQ(lines[2]["parameters"]["test_percentage"].get<float>(), 200.0f / 3) << "every digit of the float";
    EXPECT_EQ(lines[1]["time"].get<std::string>().back(), 'Z');
    EXPECT_EQ(Perms(file), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(JsonLinesAnalytics, AFullFileRollsOverToOneOlderFile) {
    TempDir temp;
    const fs::path file = temp.path() / "analytics.jsonl";
    const fs::path older = kv::JsonLinesAnalytics::OlderFile(file);
    EXPECT_EQ(older, temp.path() / "analytics.old.jsonl");
    constexpr std::uintmax_t kMax = 400;
    kv::JsonLinesAnalytics analytics(file, kMax);
    // With its event name, parameters and time, a line takes well over 60 bytes, so at most six
    // fit in 400 and the 40 visits force several rollovers.
    for (int i = 0; i < 40; ++i) analytics.ScreenVisit("Visit" + std::to_string(i));
    EXPECT_LE(fs::file_size(file), kMax);
    EXPECT_LE(fs::file_size(older), kMax);
    const auto recent = JsonLines(file);
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent.back()["parameters"]["screen_name"], "Visit39");
    const auto before = JsonLines(older);
    ASSERT_FALSE(before.empty());
    // If the newer file holds 4 lines, Visit36 to Visit39, the older must end with Visit35 (39 -
    // 4): nothing is lost or written twice at the rollover.
    EXPECT_EQ(before.back()["parameters"]["screen_name"], "Visit" + std::to_string(39 - recent.size()))
        << "the older file ends where the newer begins";
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator{}), 2) << "two files at most";
}

TEST(SdlUriOpener, ALauncherThatFailsGivesOneLineAndTheAppGoesOn) {
    struct Case {
        const char* launcher;
        const char* says;  // empty: nothing
    };
    const Case cases[] = {
        {"true", ""},
        {"false", "no program opened it"},
        {"keyvora-no-such-launcher", "could not be started"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.launcher);
        // The callback shares ownership of the promise, so a late report still has somewhere to go
        // after this loop pass has ended.
        auto said = std::make_shared<std::promise<std::string>>();
        kv::SdlUriOpener opener(c.launcher, [said](const std::string& line) { said->set_value(line); });
        opener.Open("appstream://org.keyvora.app");
        auto future = said->get_future();
        // Silence can only be checked for a limited time, so this case always waits the full 300
        // ms; the failing launchers return as soon as their line arrives.
        if (*c.says == 0) {
            EXPECT_EQ(future.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
            continue;
        }
        ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        const std::string line = future.get();
        EXPECT_EQ(line.rfind("keyvora: could not open appstream://org.keyvora.app: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
    }
}

TEST_F(SdlServices, ADesktopWithoutAGyroscopeSaysSoAndReadsStill) {
    kv::SdlGyroscope gyro;
    if (gyro.Supported()) GTEST_SKIP() << "this machine has a gyroscope";
    // Enabling a missing sensor must be harmless: no exception, still not enabled, and a rate of
    // zero.
    gyro.Enable();
    EXPECT_FALSE(gyro.Enabled());
    const kv::Vector3 rate = gyro.RotationRateUnbiased();
    EXPECT_EQ(rate.x, 0);
    EXPECT_EQ(rate.y, 0);
    EXPECT_EQ(rate.z, 0);
}

}  // namespace
