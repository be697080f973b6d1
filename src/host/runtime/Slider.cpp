// Slider value within its range, and following a press or drag along its rect.
#include "host/runtime/Slider.h"

#include <algorithm>
#include <cmath>

#include "host/runtime/DumpFormat.h"

namespace kv {

Slider::Slider(std::string name) : Selectable(std::move(name)) {}

float Slider::Clamped(float value) const {
    // NaN compares false with both bounds and would pass through the clamp, so it becomes the
    // minimum first.
    if (std::isnan(value)) value = minValue_;
    // Ordering the bounds keeps std::clamp valid when the range runs backwards, such as 10 to 0.
    value = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    if (AssignVisible(value_, Clamped(value))) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) { AssignVisible(value_, Clamped(value)); }

void Slider::SetRange(float min, float max) {
    minValue_ = min;
    maxValue_ = max;
    MarkChanged();
    // Fits the old value into the new range and notifies if it moved: 8 under a range of 0 to 5
    // becomes 5.
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    SetValue(value_);
}

float Slider::NormalizedValue() const {
    // Avoids dividing by zero when both ends are equal.
    if (maxValue_ == minValue_) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetFromPointer(Point position) {
    if (!IsInteractable()) return;
    const Rect rect = WorldRect();
    // With x 100 and width 200, a pointer at 150 gives t = 0.25, which is 2.5 on a range of 0 to
    // 10.
    const float t = rect.width > 0 ? std::clamp((position.x - rect.x) / rect.width, 0.0f, 1.0f) : 0.0f;
    SetValue(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::OnPointerDown(Point position) {
    Selectable::OnPointerDown(position);
    SetFromPointer(position);
}

void Slider::OnPointerDrag(Point position) { SetFromPointer(position); }

void Slider::Describe(std::ostream& out) const {
    Selectable::Describe(out);
    out << " value=" << DumpNumber(value_);
}

}  // namespace kv
