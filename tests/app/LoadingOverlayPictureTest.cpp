// The loading overlay as the window draws it: over the dimmed menu, its bar filled to the share that is in.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/SceneStyle.h"
#include "host/headless/HeadlessResourceLoader.h"
#include "host/sdl/SdlApp.h"
#include "scenario/SceneFixture.h"
#include "support/LateFolderLoader.h"

namespace scenario {
namespace {

class LoadingOverlayPictureTest : public SceneTest {
protected:
    kv::HeadlessResourceLoader assets{KEYVORA_ASSETS_DIR};
    kvtest::LateFolderLoader late{assets};
};

TEST_F(LoadingOverlayPictureTest, TheBarIsDrawnFilledUpToTheShareThatHasArrived) {
    late.Hold("Audio/Notes/Piano", 0.4f);
    resources = &late;
    Launch();
    EnableOnly(Instrument::Piano);
    Press(paths::kAccuracyButton);
    // At the canvas' own size, one pixel a point.
    const kv::Rect bar = Host().Get<kv::Element>("SampleLoadingPanel/ProgressBar").WorldRect();
    const kv::Picture picture = kv::RenderScenePicture(Host().Root(), 400, 800);
    ASSERT_EQ(picture.rgb.size(), 400u * 800u * 3u);
    const auto pixel = [&](float x, float y) {
        const size_t at = (static_cast<size_t>(y) * 400 + static_cast<size_t>(x)) * 3;
        return kv::Color::FromBytes(picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2]);
    };
    const float middle = bar.y + bar.height / 2;
    const auto isFill = [](const kv::Color& c) {
        const kv::Color fill = style::kBarFill;
        return std::abs(c.r - fill.r) < 0.05f && std::abs(c.g - fill.g) < 0.05f && std::abs(c.b - fill.b) < 0.05f;
    };
    EXPECT_TRUE(isFill(pixel(bar.x + bar.width * 0.2f, middle))) << "filled at a fifth of the bar";
    EXPECT_FALSE(isFill(pixel(bar.x + bar.width * 0.6f, middle))) << "not yet filled past two fifths";
}

}  // namespace
}  // namespace scenario
