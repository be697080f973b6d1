// Image properties; every visible change marks the scene for redrawing.
#include "host/runtime/Image.h"

#include <algorithm>
#include <cmath>

#include "host/runtime/DumpFormat.h"

namespace kv {

Image::Image(std::string name) : Element(std::move(name)) { raycastTarget_ = true; }

void Image::SetSprite(std::string sprite) { AssignVisible(sprite_, sprite); }
void Image::SetColor(const Color& color) { AssignVisible(color_, color); }
void Image::SetFillAmount(float amount) {
    // NaN is turned to 0 first, because std::clamp would hand it back unchanged: both its
    // comparisons are false. 1.5 becomes 1 and -0.2 becomes 0.
    AssignVisible(fillAmount_, std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f));
}
void Image::SetFillMethod(FillMethod method) { AssignVisible(fillMethod_, method); }
void Image::SetCornerRadius(float radius) { AssignVisible(cornerRadius_, std::max(radius, 0.0f)); }
void Image::SetPreserveAspect(bool on) { AssignVisible(preserveAspect_, on); }

void Image::Describe(std::ostream& out) const {
    Element::Describe(out);
    // DrawColor is virtual, so a subclass that tints shows the colour drawn, not the one set.
    out << " color=" << DrawColor().Hex();
    if (!sprite_.empty()) out << " sprite=" << sprite_;
    // Left out while both values are at their defaults, no method and a full amount.
    if (fillMethod_ != FillMethod::None || fillAmount_ != 1.0f) out << " fill=" << DumpNumber(fillAmount_);
}

}  // namespace kv
