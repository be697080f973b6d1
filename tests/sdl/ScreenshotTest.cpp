// Screenshots: the off-screen PNG of the scene, and capture from a renderer, both 8-bit RGB.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/PngHeader.h"
#include "host/runtime/Image.h"
#include "host/runtime/Label.h"
#include "host/Platform.h"
#include "host/runtime/Runtime.h"
#include "host/sdl/SdlApp.h"
#include "host/sdl/SdlScreenCapture.h"

namespace {

namespace fs = std::filesystem;

// Checks PNG output from both ends: RenderSceneToPng draws a Runtime's scene off screen, and
// SdlScreenCapture reads an SDL renderer's pixels and writes them to disk. Results are judged from
// the file itself, by its PNG header, by decoding it with SDL_image or by reading it as text. Each
// test works in a temporary folder named after the process id, so test processes running side by
// side don't share files, and TearDown removes the folder with all it holds.
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("keyvora-shot-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(ScreenshotTest, TheSceneRendersOffScreenToAnRgbPngOfTheWindowsPixelSize) {
    kv::PlatformServices services;
    services.assetsRoot = KEYVORA_ASSETS_DIR;
    kv::Platform::Install(services);
    kv::Runtime runtime;
    auto& back = runtime.Root().AddChild<kv::Image>("Back");
    back.SetColor(kv::Color::FromBytes(30, 60, 160));
    runtime.Root().AddChild<kv::Label>("Title").SetText("Keyvora");
    const fs::path file = dir / "shot.png";
    ASSERT_TRUE(kv::RenderSceneToPng(runtime, file));
    const PngHeader h = ReadPngHeader(file);
    EXPECT_EQ(h.width, static_cast<uint32_t>(kv::kDefaultWindowWidth));
    EXPECT_EQ(h.height, static_cast<uint32_t>(kv::kDefaultWindowHeight));
    EXPECT_EQ(h.bitDepth, 8);
    EXPECT_EQ(h.colourType, 2) << "truecolour without alpha";
    // Install is static, so the assets root set above would otherwise stay in place for later
    // tests in this process.
    kv::Platform::Install({});
}

TEST_F(ScreenshotTest, CaptureReadsTheRenderersPixelsAndAShareReplacesTheFile) {
    // The software renderer draws into this surface, so no window is needed. The sides differ, so
    // a swapped width and height would show.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    int ensured = 0;
    kv::SdlScreenCapture capture(renderer, [&] { ++ensured; });
    const fs::path file = dir / "sharedimg.png";
    // The three channels of each colour differ, so swapped channels fail. Both frames go to one
    // path, so the second passes only if its file replaced the first.
    const std::pair<SDL_Color, int> frames[] = {{{10, 120, 230, 255}, 0}, {{200, 40, 0, 255}, 1}};
    for (const auto& [colour, index] : frames) {
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, 255);
        SDL_RenderClear(renderer);
        const kv::Picture picture = capture.CaptureScreen();
        ASSERT_EQ(picture.width, 64);
        ASSERT_EQ(picture.height, 32);
        // Rows are packed without padding: 64 * 32 * 3 = 6144 bytes.
        ASSERT_EQ(picture.rgb.size(), 64u * 32u * 3u);
        ASSERT_TRUE(capture.WritePng(picture, file.string()));
        // The file decodes to the same pixels, in R, G, B order.
        SDL_Surface* decoded = IMG_Load(file.string().c_str());
        ASSERT_NE(decoded, nullptr);
        // RGB24 stores R, G, B as bytes in that order on any machine, so px[0] to px[2] are the
        // top left pixel.
        SDL_Surface* loaded = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(decoded);
        ASSERT_NE(loaded, nullptr);
        const auto* px = static_cast<const unsigned char*>(loaded->pixels);
        EXPECT_EQ(px[0], colour.r) << "frame " << index;
        EXPECT_EQ(px[1], colour.g);
        EXPECT_EQ(px[2], colour.b);
        SDL_FreeSurface(loaded);
    }
    EXPECT_EQ(ensured, 2) << "the host is asked to draw a skipped frame before each capture";
    const PngHeader h = ReadPngHeader(file);
    EXPECT_EQ(h.colourType, 2);
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_FALSE(entry.path().filename().string().starts_with("sharedimg.png.partial")) << "a temporary is left";
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(ScreenshotTest, AMalformedPictureWritesNothingAndKeepsTheOldFile) {
    const fs::path file = dir / "keep.png";
    std::ofstream(file) << "old";
    // A 10 by 10 RGB picture needs 300 bytes, and this one has 5.
    kv::Picture bad{10, 10, std::vector<uint8_t>(5)};
    EXPECT_FALSE(kv::SdlScreenCapture::SavePng(bad, file));
    std::ifstream in(file);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "old");
}

}  // namespace
