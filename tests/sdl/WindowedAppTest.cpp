// The built keyvora binary under Xvfb: it shows its window, takes input, and quits cleanly when
// the window is closed, saving the player's data on the quit notice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>

#include "support/PngHeader.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(WindowedApp, StartsUnderXvfbShowsTheMenuAndQuitsOnTheWindowsClose) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = fs::temp_directory_path() / ("keyvora-window-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path log = dir / "log.txt";
    // --close-after-frames makes the app push a window-close event 20 frames after its splash;
    // the close takes the same path as the window manager's close button.
    // Under the sanitizers, leaks inside SDL's D-Bus use are not the app's (lsan.supp).
    const fs::path suppressions = fs::path(__FILE__).parent_path() / "lsan.supp";
    const std::string command = "SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions='" + suppressions.string() +
                                "' timeout 60 xvfb-run -a -s '-screen 0 1280x1024x24' '" KEYVORA_BINARY "' --data '" +
                                (dir / "data").string() +
                                "' --close-after-frames 20 --startup-trace --window-screenshot '" +
                                (dir / "window.png").string() + "' >'" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = ReadAll(log);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("keyvora-startup splash-shown"), std::string::npos) << output;
    EXPECT_NE(output.find("keyvora-startup input-open"), std::string::npos) << output;
    EXPECT_TRUE(fs::exists(dir / "data" / "preferences.json")) << "the quit notice saves the stores\n" << output;
    // The window's own capture, taken just before the close: 8-bit RGB at the window's pixel size.
    const PngHeader shot = ReadPngHeader(dir / "window.png");
    EXPECT_EQ(shot.width, 450u);
    EXPECT_EQ(shot.height, 900u);
    EXPECT_EQ(shot.bitDepth, 8);
    EXPECT_EQ(shot.colourType, 2);
    fs::remove_all(dir);
}

}  // namespace
