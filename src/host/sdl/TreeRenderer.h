// Draws the element tree into an SDL_Renderer: the window's, or a software renderer on a surface.
#pragma once

#include <filesystem>

#include <SDL.h>

#include "host/runtime/Color.h"
#include "host/runtime/Element.h"
#include "host/runtime/Image.h"
#include "host/runtime/Label.h"
#include "host/sdl/Affine2D.h"
#include "host/sdl/CanvasViewport.h"
#include "host/sdl/RendererStyle.h"
#include "host/sdl/SpriteCache.h"
#include "host/sdl/TextRenderer.h"

namespace kv {

class InputField;
class Polyline;
class Slider;
class Toggle;

class TreeRenderer {
public:
    // Pictures and fonts come from below `assetsRoot` ("icons/...", "fonts/...").
    TreeRenderer(SDL_Renderer* renderer, const std::filesystem::path& assetsRoot, const RendererStyle& style = {});

    const RendererStyle& style() const { return style_; }

    // Clears the target to the letterbox colour and draws every shown element over the canvas.
    void Draw(const Element& root, const CanvasViewport& viewport);
    // The start-up splash: the app's name on the backdrop gradient, over the whole target.
    void DrawSplash(const CanvasViewport& viewport);

private:
    struct DrawState {
        Affine2D transform;  // canvas points to target pixels
        float alpha = 1;     // product of the enclosing panel groups' alphas
    };
    struct TextStyle {
        float fontSize = 24;
        bool bold = false;
        Label::Align align = Label::Align::Center;
        Label::VerticalAlign verticalAlign = Label::VerticalAlign::Middle;
        bool wrap = true;
        bool lastLinesOnly = false;  // drop the first lines that do not fit the rect's height
        bool marksAsChips = false;   // text of another colour than `plain` on a chip of that colour
        Color plain;                 // the label's own colour
    };

    void DrawTree(const Element& element, DrawState state);
    void DrawElement(const Element& element, const Rect& rect, const DrawState& state);
    void DrawImage(const Image& image, const Rect& rect, const DrawState& state, const Color& color);
    void DrawRoundedRect(const Rect& rect, float radius, Image::FillMethod method, float amount, const DrawState& state,
                         const Color& color);
    void DrawToggle(const Toggle& toggle, const Rect& rect, const DrawState& state);
    void DrawSlider(const Slider& slider, const Rect& rect, const DrawState& state);
    void DrawInputField(const InputField& field, const Rect& rect, const DrawState& state);
    void DrawPolyline(const Polyline& line, const Rect& rect, const DrawState& state);
    void DrawText(const std::vector<Label::Run>& runs, const TextStyle& style, const Rect& rect,
                  const DrawState& state);
    void DrawGradient(float width, float height, const Color& top, const Color& bottom);
    int PixelSize(float points, const DrawState& state) const;

    SDL_Renderer* renderer_;
    RendererStyle style_;
    SpriteCache sprites_;
    TextRenderer text_;
};

}  // namespace kv
