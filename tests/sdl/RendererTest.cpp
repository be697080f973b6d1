// The element renderer on an off-screen surface: pixels checked where they show a fault.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "host/runtime/Button.h"
#include "host/runtime/Image.h"
#include "host/runtime/Label.h"
#include "host/runtime/PanelGroup.h"
#include "host/runtime/Polyline.h"
#include "host/runtime/Runtime.h"
#include "host/runtime/Slider.h"
#include "host/runtime/Toggle.h"
#include "host/sdl/SdlApp.h"

namespace {

namespace fs = std::filesystem;
using kv::Color;
using kv::Image;
using kv::RectLayout;

// Draws small scenes into an off-screen RGB picture and probes single pixels whose colour follows
// from the layout. SetUp prepares an asset folder and a black backdrop, a test adds elements under
// the runtime's root, Render fills the shared picture, and At reads from it, so Render has to come
// before any probe. GoogleTest builds a fresh fixture for each test, so scenes do not leak between
// tests. Probes mostly sit a few pixels away from edges, where smoothing cannot blur the answer.
struct Rgb {
    int r, g, b;
};

// A canvas-sized (scale 1) scene on black, with assets of its own: the built fonts plus
// plain-coloured SVGs whose pixels are known.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets = fs::temp_directory_path() / ("keyvora-renderer-" + std::to_string(::getpid()));
        fs::create_directories(assets / "test");
        // A run that was cut short may have left the link behind, and creating it again would
        // throw. This removes the link itself, not the fonts it points to.
        fs::remove(assets / "fonts");
        fs::create_directory_symlink(fs::path(KEYVORA_ASSETS_DIR) / "fonts", assets / "fonts");
        WriteSvg("white.svg", 10, 10, "#ffffff");
        WriteSvg("red-tall.svg", 10, 20, "#ff0000");
        // Added first, so the elements of a test are drawn over it.
        auto& back = runtime.Root().AddChild<Image>("Black");
        back.SetColor(Color{0, 0, 0, 1});
    }
    // remove_all does not follow symbolic links, so the real fonts folder stays untouched.
    void TearDown() override { fs::remove_all(assets); }

    void WriteSvg(const std::string& name, int w, int h, const std::string& fill) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a render reads it.
        std::ofstream(assets / "test" / name)
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\"><rect width=\""
            << w << "\" height=\"" << h << "\" fill=\"" << fill << "\"/></svg>";
    }

    // At the default size one layout unit is one pixel, so tests probe the same coordinates they
    // lay out. Other sizes scale the canvas.
    void Render(int width = 400, int height = 800) {
        picture = kv::RenderScenePicture(runtime.Root(), width, height, assets);
        ASSERT_EQ(picture.width, width);
        ASSERT_EQ(picture.height, height);
    }
    // Rows are packed with three bytes per pixel and no padding: at width 400, pixel (50, 100)
    // starts at byte (100 * 400 + 50) * 3 = 120150. The point must lie inside the picture.
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * picture.width + x) * 3;
        return {picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]};
    }
    Image& Box(const std::string& name, float x, float y, float w, float h, Color color = {1, 1, 1, 1}) {
        auto& image = runtime.Root().AddChild<Image>(name);
        image.SetLayout(RectLayout::Absolute(x, y, w, h));
        image.SetColor(color);
        return image;
    }

    kv::Runtime runtime;
    fs::path assets;
    kv::Picture picture;
};

// A half-blended grey of 128 is neither white nor black, so a partly covered pixel fails whichever
// way it is probed.
bool IsWhite(Rgb p) { return p.r > 240 && p.g > 240 && p.b > 240; }
bool IsBlack(Rgb p) { return p.r < 15 && p.g < 15 && p.b < 15; }

struct FillCase {
    const char* name;
    Image::FillMethod method;
    float amount;
    std::vector<std::pair<int, int>> filled;  // probe points inside the 200 x 200 box at (0, 0)
    std::vector<std::pair<int, int>> empty;
};

TEST_F(RendererTest, FillAmountClipsPlainRectsAndSpritesAlongTheirMethod) {
    // In the 200-pixel box, half horizontally puts the edge at x = 100, probed at 95 and 105. A
    // quarter vertically fills the lowest 50 pixels, so the edge is at y = 150, probed at 155 and
    // 140. A radial quarter covers only the upper right.
    const std::vector<FillCase> cases = {
        {"horizontal from the left",
         Image::FillMethod::Horizontal,
         0.5f,
         {{50, 100}, {95, 10}},
         {{105, 100}, {150, 190}}},
        {"vertical from the bottom",
         Image::FillMethod::Vertical,
         0.25f,
         {{100, 190}, {10, 155}},
         {{100, 140}, {100, 20}}},
        {"radial quarter from twelve, clockwise",
         Image::FillMethod::Radial,
         0.25f,
         {{150, 50}},
         {{50, 50}, {150, 150}, {50, 150}}},
        {"radial three quarters", Image::FillMethod::Radial, 0.75f, {{150, 50}, {150, 150}, {50, 150}}, {{50, 50}}},
        {"no method ignores the amount", Image::FillMethod::None, 0.1f, {{20, 20}, {180, 180}}, {}},
        {"zero draws nothing", Image::FillMethod::Horizontal, 0.0f, {}, {{5, 100}, {100, 100}}},
    };
    for (const bool sprite : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (sprite ? " (sprite)" : " (plain)"));
            auto& box = Box("Box", 0, 0, 200, 200);
            if (sprite) box.SetSprite("test/white.svg");
            box.SetFillMethod(c.method);
            box.SetFillAmount(c.amount);
            Render();
            for (auto [x, y] : c.filled) EXPECT_TRUE(IsWhite(At(x, y))) << x << "," << y;
            for (auto [x, y] : c.empty) EXPECT_TRUE(IsBlack(At(x, y))) << x << "," << y;
            // The scene lives on through the loop, so an earlier white box left active would show
            // where the next case expects black.
            box.SetActive(false);
        }
    }
}

TEST_F(RendererTest, APolylineDrawsItsSegmentsInItsRectAndMarksALonePoint) {
    auto& line = runtime.Root().AddChild<kv::Polyline>("Line");
    line.SetLayout(RectLayout::Absolute(100, 100, 200, 100));
    line.SetWidth(4);
    // Points are fractions of the rect with y running down, so these land at (100, 200), (200,
    // 100) and (300, 200), and the segments' middles at (150, 150) and (250, 150).
    line.SetPoints({{0, 1}, {0.5f, 0}, {1, 1}});  // a peak at the top of its rect
    auto& dot = runtime.Root().AddChild<kv::Polyline>("Dot");
    dot.SetLayout(RectLayout::Absolute(0, 400, 100, 100));
    dot.SetWidth(4);
    dot.SetPoints({{0.5f, 0.5f}});
    Render();
    EXPECT_TRUE(IsWhite(At(150, 150))) << "the middle of the rising segment";
    EXPECT_TRUE(IsWhite(At(250, 150))) << "the middle of the falling segment";
    EXPECT_TRUE(IsWhite(At(200, 101))) << "the peak";
    EXPECT_TRUE(IsBlack(At(200, 150))) << "below the peak, between the segments";
    EXPECT_TRUE(IsBlack(At(150, 120))) << "off the line";
    EXPECT_TRUE(IsWhite(At(50, 450))) << "a lone point shows as a square";
    // With a width of 4 the square around (50, 450) reaches only about two pixels each way, so ten
    // pixels lower must be black.
    EXPECT_TRUE(IsBlack(At(50, 460)));
}

TEST_F(RendererTest, PanelGroupAlphasMultiplyDownTheTree) {
    auto& outer = runtime.Root().AddChild<kv::PanelGroup>("Outer");
    // The groups' own backgrounds are transparent, so only the white image adds light to the
    // probed pixel.
    outer.SetColor(Color{0, 0, 0, 0});
    outer.SetAlpha(0.5f);
    auto& inner = outer.AddChild<kv::PanelGroup>("Inner");
    inner.SetColor(Color{0, 0, 0, 0});
    inner.SetAlpha(0.5f);
    auto& white = inner.AddChild<Image>("White");
    white.SetLayout(RectLayout::Absolute(0, 0, 100, 100));
    auto& hidden = runtime.Root().AddChild<kv::PanelGroup>("Hidden");
    hidden.SetAlpha(0);
    hidden.AddChild<Image>("White").SetLayout(RectLayout::Absolute(200, 0, 100, 100));
    Render();
    const Rgb quarter = At(50, 50);
    // 255 * 0.5 * 0.5 is about 64; if only one of the two alphas counted, the pixel would be near
    // 128.
    EXPECT_NEAR(quarter.r, 64, 3);
    EXPECT_NEAR(quarter.g, 64, 3);
    EXPECT_TRUE(IsBlack(At(250, 50))) << "a panel at alpha 0 draws nothing";
}

TEST_F(RendererTest, ColourTintsSpritesAndControlStatesTintTheirImage) {
    auto& red = Box("Red", 0, 0, 100, 100, Color{1, 0, 0, 1});
    red.SetSprite("test/white.svg");
    auto& disabled = runtime.Root().AddChild<kv::Button>("Disabled");
    disabled.SetLayout(RectLayout::Absolute(200, 0, 100, 100));
    disabled.SetInteractable(false);
    Render();
    const Rgb r = At(50, 50);
    EXPECT_GT(r.r, 240);
    EXPECT_LT(r.g, 15);
    // Disabled tint (200, 200, 200, 128) over black.
    const Rgb d = At(250, 50);
    // 200 * 128 / 255 is about 100, the tint's grey blended over black by its alpha.
    EXPECT_NEAR(d.r, 100, 4);
}

TEST_F(RendererTest, MarkupRunsKeepTheirColours) {
    auto& label = runtime.Root().AddChild<kv::Label>("Text");
    label.SetLayout(RectLayout::Absolute(0, 0, 400, 100));
    label.SetFontSize(60);
    label.SetAlign(kv::Label::Align::Left);
    label.SetText("<color=#ff0000ff>MMM</color><color=#00ff00ff>MMM</color>");
    Render();
    // Each "MMM" is about 160 pixels wide: the first 100 columns are the red run's, the columns
    // from 220 the green run's.
    int redLeft = 0, greenLeft = 0, redRight = 0, greenRight = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 400; ++x) {
            // The runs meet somewhere in these columns, so pixels here could belong to either and
            // are left out.
            if (x >= 100 && x < 220) continue;
            const Rgb p = At(x, y);
            // Smoothed glyph edges fade towards black; those below 150 count as neither colour, so
            // they cannot cause a false match.
            const bool isRed = p.r > 150 && p.g < 60, isGreen = p.g > 150 && p.r < 60;
            (x < 100 ? redLeft : redRight) += isRed;
            (x < 100 ? greenLeft : greenRight) += isGreen;
        }
    }
    EXPECT_GT(redLeft, 300);
    EXPECT_GT(greenRight, 300);
    EXPECT_EQ(greenLeft, 0);
    EXPECT_EQ(redRight, 0);
}

TEST_F(RendererTest, RoundedCornersRotationAndFullScreenSprites) {
    Box("Rounded", 0, 0, 200, 200).SetCornerRadius(40);
    // The bar's centre is (200, 400). Turned a quarter about it, it covers roughly x 190 to 210
    // and y 300 to 500, which takes in (200, 320) and leaves (120, 400).
    auto& bar = Box("Bar", 100, 390, 200, 20);
    bar.SetRotation(90);
    auto& full = runtime.Root().AddChild<Image>("Background");
    full.SetSprite("test/red-tall.svg");
    full.SetPreserveAspect(false);
    full.SetLayout(RectLayout::Absolute(300, 600, 100, 200));
    Render();
    // The corner's arc is centred on (40, 40), and (3, 3) is about 52 pixels from there, beyond
    // the radius of 40.
    EXPECT_TRUE(IsBlack(At(3, 3))) << "outside the rounded corner";
    EXPECT_TRUE(IsWhite(At(100, 3))) << "along the straight top edge";
    EXPECT_TRUE(IsWhite(At(100, 100)));
    EXPECT_TRUE(IsWhite(At(200, 320))) << "the bar turned upright";
    EXPECT_TRUE(IsBlack(At(120, 400))) << "where the bar lay before turning";
    // These are the first and last pixels of the rect, so a sprite that falls short by one pixel
    // on either side fails.
    EXPECT_GT(At(300, 600).r, 240);
    EXPECT_GT(At(399, 799).r, 240);
}

TEST_F(RendererTest, ASpriteStretchedOverTheCanvasCoversEveryPixelOfALetterboxedTarget) {
    auto& full = runtime.Root().AddChild<Image>("Background");
    full.SetSprite("test/red-tall.svg");
    full.SetPreserveAspect(false);
    // The scale is 450 / 400 = 1.125, making the canvas 900 high and leaving bars of 50 pixels.
    // Rows 50 and 949 are therefore its first and last.
    Render(450, 1000);
    // The canvas is 450 x 900 at the middle; the bars above and below are the backdrop.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 50}, {449, 50}, {225, 500}, {0, 949}, {449, 949}})
        EXPECT_GT(At(x, y).r, 240) << x << "," << y;
    EXPECT_LT(At(225, 20).r, 100);
}

TEST_F(RendererTest, ControlsShowTheirState) {
    auto& on = runtime.Root().AddChild<kv::Toggle>("On");
    on.SetLayout(RectLayout::Absolute(0, 0, 40, 40));
    on.SetColor(Color{0, 0, 0, 1});
    on.SetCheckColor(Color{1, 0, 0, 1});
    on.SetIsOnWithoutNotify(true);
    // Same colours as the toggle that is on, so only the state can make the two differ.
    auto& off = runtime.Root().AddChild<kv::Toggle>("Off");
    off.SetLayout(RectLayout::Absolute(100, 0, 40, 40));
    off.SetColor(Color{0, 0, 0, 1});
    off.SetCheckColor(Color{1, 0, 0, 1});
    auto& slider = runtime.Root().AddChild<kv::Slider>("Slider");
    slider.SetLayout(RectLayout::Absolute(0, 100, 400, 40));
    slider.SetColor(Color{0, 0, 1, 1});
    slider.SetValueWithoutNotify(0.25f);
    Render();
    EXPECT_GT(At(20, 20).r, 240) << "a toggle that is on shows its check colour";
    EXPECT_TRUE(IsBlack(At(120, 20)));
    // A quarter of the 400-pixel track is x = 100, and y = 120 is the middle of its height. The
    // probes at 50 and 300 fall on either side of the knob.
    EXPECT_TRUE(IsWhite(At(100, 120))) << "the knob sits at a quarter of the track";
    EXPECT_GT(At(50, 120).b, 240) << "the filled part of the track";
    EXPECT_LT(At(300, 120).b, 120) << "the rest of the track is dimmer";
}

}  // namespace
