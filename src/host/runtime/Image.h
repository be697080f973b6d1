// An image: a sprite (an SVG or PNG of the assets) or a plain rounded rectangle, tinted by a colour.
#pragma once

#include "host/runtime/Color.h"
#include "host/runtime/Element.h"

namespace kv {

class Image : public Element {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial };

    explicit Image(std::string name);

    Kind kind() const override { return Kind::Image; }

    // Asset path below the assets root, as "icons/replay.svg"; empty draws a plain rectangle.
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string sprite);
    const Color& color() const { return color_; }
    void SetColor(const Color& color);
    // The part of the image drawn, 0 to 1 along the fill method (clamped).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);

    // The colour the renderer draws: the own colour times any tint a control adds.
    virtual Color DrawColor() const { return color_; }

    void Describe(std::ostream& out) const override;

private:
    std::string sprite_;
    Color color_;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::None;
    float cornerRadius_ = 0;
    bool preserveAspect_ = true;
};

}  // namespace kv
