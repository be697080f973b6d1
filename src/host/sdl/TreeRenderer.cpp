// The renderer of the element tree: panels, pictures, text and the controls.
#include "host/sdl/TreeRenderer.h"

#include <algorithm>
#include <cmath>

#include "host/runtime/Image.h"
#include "host/runtime/InputField.h"
#include "host/runtime/PanelGroup.h"
#include "host/runtime/Polyline.h"
#include "host/runtime/Runtime.h"
#include "host/runtime/Slider.h"
#include "host/runtime/Toggle.h"
#include "host/sdl/Mesh.h"
#include "host/sdl/TextLayout.h"

namespace kv {

namespace {

// Draws a tree of elements, parents before children, working in canvas units that a transform
// turns into pixels. Draw clears the target and hands DrawTree a state holding transform and
// alpha; DrawTree adds each element's rotation and panel alpha, and DrawElement picks the routine
// for its kind. The controls are built from the same few parts: images, rounded rects and text.
// Pictures and glyphs come from two caches asked for exact pixel sizes, so sizes are multiplied by
// the transform's scale on the way in and divided by it on the way back. Draw ends the frame of
// both caches last, after everything it used has been stamped.
Color WithAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// The alpha that a control's state tint adds to its image's own colour (dimmed when disabled).
float TintAlpha(const Image& image, const Color& drawn) { return image.color().a > 0 ? drawn.a / image.color().a : 1; }

Rect Inset(const Rect& r, float dx, float dy) { return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy}; }

// Clamps before scaling, since a channel outside 0 to 1 would not fit a byte; 0.5 becomes 128.
SDL_Color ToSdl(const Color& c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace

// The renderer is borrowed and shared with both caches, so it must outlive this object.
TreeRenderer::TreeRenderer(SDL_Renderer* renderer, const std::filesystem::path& assetsRoot, const RendererStyle& style)
    : renderer_(renderer),
      style_(style),
      sprites_(renderer, assetsRoot),
      text_(renderer, assetsRoot / "fonts", {style.regularFont, style.boldFont},
            {style.fallbackRegularFont, style.fallbackBoldFont}) {}

void TreeRenderer::Draw(const Element& root, const CanvasViewport& viewport) {
    const SDL_Color back = ToSdl(style_.backdropBottom);
    // The clear covers the whole target, so strips beside the canvas get the backdrop's bottom
    // colour as well.
    SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, 255);
    SDL_RenderClear(renderer_);
    // Meshes without a texture blend by the renderer's draw mode; textures carry a blend mode of
    // their own, set when they are created.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DrawState state;
    // Scaling acts first and the offset is added in pixels: at scale 2 and offset 5, canvas x = 10
    // lands on pixel 25.
    state.transform = Affine2D::Translation(viewport.offsetX, viewport.offsetY) * Affine2D::Scaling(viewport.scale);
    DrawTree(root, state);
    sprites_.EndFrame();
    text_.EndFrame();
}

void TreeRenderer::DrawSplash(const CanvasViewport& viewport) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The gradient spans the whole target in opaque or blended colour, so it takes the place of
    // the clear in Draw. It works in pixels, outside the canvas transform.
    DrawGradient(viewport.targetWidth, viewport.targetHeight, style_.backdropTop, style_.backdropBottom);
    DrawState state;
    state.transform = Affine2D::Translation(viewport.offsetX, viewport.offsetY) * Affine2D::Scaling(viewport.scale);
    TextStyle title;
    title.fontSize = style_.splashTitleSize;
    title.bold = style_.splashTitleBold;
    const float height = style_.splashTitleBoxHeight;
    // The title's box is centred on a fraction of the canvas height: with a canvas 1000 high, a
    // fraction of 0.4 and a box of 100, it starts at y = 350.
    const Rect rect{0, Runtime::kCanvasHeight * style_.splashTitleCenterY - height / 2, Runtime::kCanvasWidth, height};
    DrawText({{style_.splashTitle, style_.splashTitleColor}}, title, rect, state);
}

void TreeRenderer::DrawGradient(float width, float height, const Color& top, const Color& bottom) {
    const SDL_Color t = ToSdl(top), b = ToSdl(bottom);
    const SDL_Vertex v[4] = {
        {{0, 0}, t, {0, 0}}, {{width, 0}, t, {0, 0}}, {{width, height}, b, {0, 0}}, {{0, height}, b, {0, 0}}};
    // Two triangles sharing the diagonal from top left to bottom right; SDL blends the vertex
    // colours between the top and bottom edges.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

// Rounds to the nearest whole pixel size, so 17 points at scale 1.5 become 26. DrawInputField and
// DrawText both go through here, which keeps the caret in step with the text.
int TreeRenderer::PixelSize(float points, const DrawState& state) const {
    return std::max(1, static_cast<int>(std::lround(points * state.transform.Scale())));
}

// The state is passed by value: what an element changes reaches its descendants but not its
// siblings.
void TreeRenderer::DrawTree(const Element& element, DrawState state) {
    if (!element.activeSelf()) return;
    // Nested panels multiply, so 0.5 inside 0.5 shows at 0.25. At zero the whole subtree is
    // skipped.
    if (element.kind() == Element::Kind::Panel) state.alpha *= static_cast<const PanelGroup&>(element).alpha();
    if (state.alpha <= 0.0f) return;
    const Rect rect = element.WorldRect();
    // The rotation goes on the right, so it turns around the rect's centre in canvas units before
    // the outer transform applies. Children inherit it and turn with their parent.
    if (element.rotation() != 0)
        state.transform = state.transform * Affine2D::Rotation(element.rotation(), rect.Center());
    DrawElement(element, rect, state);
    // Children come after their parent and in order, so they cover it, and later siblings cover
    // earlier ones.
    for (size_t i = 0; i < element.childCount(); ++i) DrawTree(*element.child(i), state);
}

// The casts trust kind(): it has to match the element's real class, or they are undefined
// behaviour.
void TreeRenderer::DrawElement(const Element& element, const Rect& rect, const DrawState& state) {
    switch (element.kind()) {
        case Element::Kind::Plain:
            return;
        case Element::Kind::Image:
        case Element::Kind::Panel:
        case Element::Kind::Button: {
            // Panels and buttons are drawn as images; their DrawColor supplies the colour for the
            // current state.
            const auto& image = static_cast<const Image&>(element);
            DrawImage(image, rect, state, image.DrawColor());
            return;
        }
        case Element::Kind::Label: {
            const auto& label = static_cast<const Label&>(element);
            // The values are positional and must follow the order of TextStyle's fields. The last
            // one is the plain colour that DrawText compares each segment with.
            const TextStyle style{label.fontSize(), label.bold(),           label.align(),        label.verticalAlign(),
                                  label.wrap(),     label.showsLastLines(), label.marksAsChips(), label.color()};
            DrawText(label.Runs(), style, rect, state);
            return;
        }
        case Element::Kind::Toggle:
            DrawToggle(static_cast<const Toggle&>(element), rect, state);
            return;
        case Element::Kind::Slider:
            DrawSlider(static_cast<const Slider&>(element), rect, state);
            return;
        case Element::Kind::InputField:
            DrawInputField(static_cast<const InputField&>(element), rect, state);
            return;
        case Element::Kind::Polyline:
            DrawPolyline(static_cast<const Polyline&>(element), rect, state);
            return;
    }
}

// `color` must come without the state's alpha, which is applied here; a caller that had already
// faded it would fade it twice.
void TreeRenderer::DrawImage(const Image& image, const Rect& rect, const DrawState& state, const Color& color) {
    const Color drawn = WithAlpha(color, state.alpha);
    if (drawn.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    // An image without a picture is a filled shape, and only this branch uses the corner radius.
    if (image.sprite().empty()) {
        DrawRoundedRect(rect, image.cornerRadius(), image.fillMethod(), image.fillAmount(), state, drawn);
        return;
    }
    const float s = state.transform.Scale();
    // Asking for the size in pixels lets the texture be drawn about one to one. A size that rounds
    // to 0 is raised to 1 when the picture is loaded.
    const auto sprite = sprites_.Get(image.sprite(), static_cast<int>(std::lround(rect.width * s)),
                                     static_cast<int>(std::lround(rect.height * s)), image.preserveAspect());
    if (!sprite.texture) return;
    // The texture is the picture fitted into the rect; centre it there.
    const float w = image.preserveAspect() ? sprite.width / s : rect.width;
    // Dividing by the scale takes texture pixels back to canvas units. A 200 x 100 texture at
    // scale 2 is 100 x 50, so in a 100 x 100 rect it starts 25 down.
    const float h = image.preserveAspect() ? sprite.height / s : rect.height;
    const Rect shown{rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
    Mesh mesh;
    // A partial fill is cut against the picture's own area, not the rect, so half filled means
    // half of what is visible.
    mesh.Add(Mesh::ClipToFill(Mesh::Quad(shown.x, shown.y, shown.x + w, shown.y + h), shown, image.fillMethod(),
                              image.fillAmount()));
    mesh.Draw(renderer_, sprite.texture, state.transform, drawn);
}

void TreeRenderer::DrawRoundedRect(const Rect& rect, float radius, Image::FillMethod method, float amount,
                                   const DrawState& state, const Color& color) {
    const float s = state.transform.Scale();
    // The radius stops at half the shorter side, beyond which the corners would overlap; a radius
    // of half the height gives round ends.
    const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
    Mesh mesh;
    // Corners that are tiny in pixels are drawn square: one quad, and no disc texture.
    if (r * s < style_.squareCornerPixels) {
        mesh.Add(Mesh::ClipToFill(Mesh::Quad(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height), rect, method,
                                  amount));
        mesh.Draw(renderer_, nullptr, state.transform, color);
        return;
    }
    // Nine pieces: the corners show quarters of an anti-aliased disc, the rest its opaque middle.
    const float xs[4] = {rect.x, rect.x + r, rect.x + rect.width - r, rect.x + rect.width};
    // For a rect at 0, 100 wide with radius 20, the x cuts are 0, 20, 80 and 100.
    const float ys[4] = {rect.y, rect.y + r, rect.y + rect.height - r, rect.y + rect.height};
    // The middle strip runs from 0.5 to 0.5, so it samples only the disc's opaque centre however
    // far it is stretched.
    const float uv[4] = {0, 0.5f, 0.5f, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // With the radius at half a side, the middle strip is empty and skipped; a circle is
            // left with its four corners only.
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            mesh.Add(Mesh::ClipToFill(
                Mesh::Quad(xs[col], ys[row], xs[col + 1], ys[row + 1], uv[col], uv[row], uv[col + 1], uv[row + 1]),
                rect, method, amount));
        }
    }
    // Rounding up makes the disc no smaller than it is shown: radius 5 at scale 1.25 needs 12.5
    // pixels and gets 13.
    mesh.Draw(renderer_, sprites_.Disc(static_cast<int>(std::ceil(2 * r * s))), state.transform, color);
}

void TreeRenderer::DrawToggle(const Toggle& toggle, const Rect& rect, const DrawState& state) {
    const Color own = toggle.DrawColor();
    // `own` goes in without the state's alpha because DrawImage multiplies it in.
    DrawImage(toggle, rect, state, own);
    Color mark = toggle.isOn() ? toggle.checkColor() : style_.switchKnobOffColor;
    // The mark fades with the control's tint and with the panels around it. DrawRoundedRect adds
    // no alpha itself, so both are applied here.
    mark = WithAlpha(mark, TintAlpha(toggle, own) * state.alpha);
    // The shape decides the look: with a minimum aspect of 1.5, a 60 x 30 toggle is a switch and a
    // 30 x 30 one a check box.
    if (rect.width >= style_.switchMinAspect * rect.height) {
        // A switch: the knob sits right when on, left when off.
        const float knob = rect.height * style_.switchKnobRatio, margin = (rect.height - knob) / 2;
        // For a rect at x = 0, 80 wide and 40 high, with a knob ratio of 0.8, the knob is 32 and
        // the margin 4, so x is 4 when off and 44 when on.
        const float x = toggle.isOn() ? rect.x + rect.width - margin - knob : rect.x + margin;
        DrawRoundedRect({x, rect.y + margin, knob, knob}, knob / 2, Image::FillMethod::None, 1, state, mark);
    } else if (toggle.isOn()) {
        // A check box: a filled square inside when on.
        const float inset = std::min(rect.width, rect.height) * style_.checkInsetRatio;
        const Rect inner = Inset(rect, inset, inset);
        DrawRoundedRect(inner, std::min(inner.width, inner.height) * style_.checkCornerRatio, Image::FillMethod::None,
                        1, state, mark);
    }
}

void TreeRenderer::DrawSlider(const Slider& slider, const Rect& rect, const DrawState& state) {
    // Two versions are kept: `drawn` for TintAlpha, which compares it with the image's own alpha,
    // and `own` with the state's alpha for drawing.
    const Color drawn = slider.DrawColor();
    const Color own = WithAlpha(drawn, state.alpha);
    const float t = std::clamp(slider.NormalizedValue(), 0.0f, 1.0f);
    const float track = std::max(style_.sliderTrackMinHeight, rect.height * style_.sliderTrackRatio);
    const Rect bar{rect.x, rect.y + (rect.height - track) / 2, rect.width, track};
    DrawRoundedRect(bar, track / 2, Image::FillMethod::None, 1, state, WithAlpha(own, style_.sliderTrackAlpha));
    // Drawn over the faint full track. Near zero, DrawRoundedRect reduces the radius to fit: a
    // part 4 wide on a track 10 high gets radius 2 instead of 5.
    DrawRoundedRect({bar.x, bar.y, bar.width * t, track}, track / 2, Image::FillMethod::None, 1, state, own);
    const float knob = std::min(rect.height * style_.sliderKnobRatio, style_.sliderKnobMaxSize);
    // The knob's centre travels the full width, so at either end half of the knob reaches past the
    // rect.
    const float cx = rect.x + rect.width * t;
    DrawRoundedRect({cx - knob / 2, rect.y + (rect.height - knob) / 2, knob, knob}, knob / 2, Image::FillMethod::None,
                    1, state, WithAlpha(style_.sliderKnobColor, TintAlpha(slider, drawn) * state.alpha));
}

void TreeRenderer::DrawInputField(const InputField& field, const Rect& rect, const DrawState& state) {
    DrawImage(field, rect, state, field.DrawColor());
    const float s = state.transform.Scale();
    const float padding = std::min(style_.fieldPaddingMax, rect.width * style_.fieldPaddingRatio);
    const Rect area = Inset(rect, padding, 0);
    const bool empty = field.text().empty();
    const Color color = WithAlpha(field.textColor(), empty ? style_.placeholderAlpha : 1.0f);
    const std::string& shown = empty ? field.placeholder() : field.text();
    // Uses the same rounded size as DrawText, so the width measured here is the width drawn there.
    const int px = PixelSize(field.fontSize(), state);
    // Keep the end of a long text (where typing happens) in view.
    const float textWidth = (empty ? 0 : text_.Width(px, false, shown)) / s;
    // The minimum is in pixels, so it is divided by the scale; the caret stays visible however
    // small the canvas is drawn.
    const float caretWidth = std::max(style_.caretMinWidthPixels / s, field.fontSize() / style_.caretWidthDivisor);
    // An area 100 wide with text 130 and a caret 2 gives -32, which moves the text left until its
    // end shows. Text that fits gives 0. An empty field has text width 0, so the caret stands at
    // the start, before the placeholder.
    const float shift = std::min(0.0f, area.width - textWidth - caretWidth);
    SDL_Rect clip;
    // SDL's clip rect is aligned to the target's axes and cannot follow a rotated field, so
    // clipping is left out there.
    const bool clips = !state.transform.Rotates();
    if (clips) {
        const Point a = state.transform.Apply({rect.x, rect.y});
        // Clips to the whole field, not the padded area, so shifted text runs up to the field's
        // edge. Floor and ceil widen the clip to whole pixels.
        clip = {static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                static_cast<int>(std::ceil(rect.width * s)), static_cast<int>(std::ceil(rect.height * s))};
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    // Comes before the text so that the highlight lies behind it.
    if (field.allSelected()) {
        const float h = field.fontSize() * style_.caretHeightRatio;
        DrawRoundedRect({area.x + shift, rect.y + (rect.height - h) / 2, textWidth, h}, 0, Image::FillMethod::None, 1,
                        state, WithAlpha(style_.selectionColor, state.alpha));
    }
    // Wrapping is off, so a long text stays on one line and the shift alone decides what part is
    // seen.
    TextStyle style{field.fontSize(), false, Label::Align::Left, Label::VerticalAlign::Middle, false, false, false, {}};
    if (!shown.empty())
        DrawText({{shown, color}}, style, {area.x + shift, area.y, area.width - shift, area.height}, state);
    if (field.isFocused()) {
        const float h = field.fontSize() * style_.caretHeightRatio;
        const float x = area.x + shift + textWidth + style_.caretGapPixels / s;
        DrawRoundedRect({x, rect.y + (rect.height - h) / 2, caretWidth, h}, 0, Image::FillMethod::None, 1, state,
                        WithAlpha(field.textColor(), state.alpha));
    }
    // Null lifts the clip; left in place, it would cut off everything drawn after this field.
    if (clips) SDL_RenderSetClipRect(renderer_, nullptr);
}

void TreeRenderer::DrawPolyline(const Polyline& line, const Rect& rect, const DrawState& state) {
    const Color color = WithAlpha(line.color(), state.alpha);
    const float half = line.width() / 2;
    if (color.a <= 0 || half <= 0 || line.points().empty()) return;
    // Points are fractions of the rect: (0.5, 1) in a 200 x 100 rect at the origin is (100, 100).
    auto at = [&rect](const Point& p) { return Point{rect.x + p.x * rect.width, rect.y + p.y * rect.height}; };
    Mesh mesh;
    // Each segment is a quad as wide as the line; a square twice as wide on every point joins them and marks it.
    for (size_t i = 0; i < line.points().size(); ++i) {
        const Point b = at(line.points()[i]);
        mesh.Add(Mesh::Quad(b.x - 2 * half, b.y - 2 * half, b.x + 2 * half, b.y + 2 * half));
        // The first point has no segment leading to it; a line with one point is just its square.
        if (i == 0) continue;
        const Point a = at(line.points()[i - 1]);
        const float dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        // Two equal points have no direction, and the next step would divide by zero.
        if (length <= 0) continue;
        // The segment's normal, scaled to half the width: from (0, 0) to (10, 0) at width 4 it is
        // (0, 2), which puts the quad's corners at y = 2 and y = -2.
        const float nx = -dy / length * half, ny = dx / length * half;
        mesh.Add(MeshPolygon{{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
    }
    mesh.Draw(renderer_, nullptr, state.transform, color);
}

// Lays text out in pixels, because fonts come in whole pixel sizes, and divides by the scale to
// place it in the canvas rect. Runs are broken into lines, the first line to show and the top edge
// are chosen, and each segment is then drawn, with its chip if it has one.
void TreeRenderer::DrawText(const std::vector<Label::Run>& runs, const TextStyle& style, const Rect& rect,
                            const DrawState& state) {
    const float s = state.transform.Scale();
    const int px = PixelSize(style.fontSize, state);
    const int maxWidth = static_cast<int>(std::floor(rect.width * s));
    auto measure = [&](const std::string& text) { return text_.Width(px, style.bold, text); };
    const TextLayout layout = TextLayout::Build(runs, maxWidth, style.wrap, measure);
    const float lineHeight = text_.LineHeight(px, style.bold) / s;
    size_t first = 0;
    if (style.lastLinesOnly && lineHeight > 0) {
        // A rect 100 high with lines of 30 fits 3, so out of 5 lines the first two are left out.
        // At least one line is shown even when the rect is lower than a line.
        const auto fit = static_cast<size_t>(std::max(1.0f, std::floor(rect.height / lineHeight)));
        if (layout.lines.size() > fit) first = layout.lines.size() - fit;
    }
    // Counts only the lines shown. When they are taller than the rect, Middle spills over evenly:
    // 90 in 50 starts 20 above it.
    const float total = lineHeight * static_cast<float>(layout.lines.size() - first);
    float y = rect.y;
    if (style.verticalAlign == Label::VerticalAlign::Middle) y += (rect.height - total) / 2;
    if (style.verticalAlign == Label::VerticalAlign::Bottom) y += rect.height - total;
    for (size_t i = first; i < layout.lines.size(); ++i) {
        const auto& line = layout.lines[i];
        const float width = line.width / s;
        float x = rect.x;
        if (style.align == Label::Align::Center) x += (rect.width - width) / 2;
        if (style.align == Label::Align::Right) x += rect.width - width;
        for (const auto& seg : line.segments) {
            const auto tex = text_.Render(seg.text, px, style.bold);
            Color color = WithAlpha(seg.color, state.alpha);
            // The comparison uses the unfaded colour, so a fading panel does not turn plain text
            // into chips. A marked segment gives its colour to the chip, and its text takes the
            // plain colour.
            if (style.marksAsChips && !(seg.color == style.plain)) {
                const float pad = lineHeight * style_.chipPaddingRatio;
                DrawRoundedRect({x + seg.x / s - pad, y, seg.width / s + 2 * pad, lineHeight}, lineHeight / 4,
                                Image::FillMethod::None, 1, state, color);
                color = WithAlpha(style.plain, state.alpha);
            }
            // Tested after the chip, which therefore appears even when its text has no texture.
            if (!tex.texture || color.a <= 0) continue;
            Mesh mesh;
            if (state.transform.Rotates()) {
                // Rotated text stays in canvas units and goes through the transform, since whole
                // pixels mean nothing at an angle.
                const float x0 = x + seg.x / s, y0 = y;
                mesh.Add(Mesh::Quad(x0, y0, x0 + tex.width / s, y0 + tex.height / s));
                mesh.Draw(renderer_, tex.texture, state.transform, color);
            } else {
                // Unrotated text lands on whole pixels, so glyphs stay sharp.
                const Point p = state.transform.Apply({x + seg.x / s, y});
                const float px0 = std::round(p.x), py0 = std::round(p.y);
                mesh.Add(Mesh::Quad(px0, py0, px0 + tex.width, py0 + tex.height));
                // The quad is already in pixels and exactly as large as the texture, so the
                // identity transform is used; state.transform would scale it a second time.
                mesh.Draw(renderer_, tex.texture, Affine2D{}, color);
            }
        }
        y += lineHeight;
    }
}

}  // namespace kv
