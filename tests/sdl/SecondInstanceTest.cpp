// A second windowed app on a data folder in use tells the player and leaves the folder alone.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SecondInstance, AWindowedAppOnAFolderInUseSaysSoAndExitsWithoutWriting) {
    std::string pattern = (fs::temp_directory_path() / "keyvora-second-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path dir = pattern;
    const fs::path data = dir / "data";
    fs::create_directory(data);
    const int holder = ::open((data / "keyvora.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    // Without a display the message box cannot show, so the run ends at once; the close hook
    // ends a run that wrongly went on.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
        "KEYVORA_TEST_CLOSE_AFTER_FRAMES=5 timeout 60 '" KEYVORA_BINARY "' --data '" +
        data.string() + "' >'" + (dir / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = ReadAll(dir / "log.txt");
    ::close(holder);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 2) << output;
    EXPECT_NE(output.find("Keyvora is already open"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(data / "preferences.json")) << output;
    EXPECT_FALSE(fs::exists(data / "analytics.jsonl")) << output;
    fs::remove_all(dir);
}

}  // namespace
