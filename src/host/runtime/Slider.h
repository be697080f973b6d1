// A horizontal slider between a minimum and a maximum; follows a drag.
#pragma once

#include "host/runtime/Selectable.h"
#include "host/runtime/Signal.h"

namespace kv {

class Slider : public Selectable {
public:
    explicit Slider(std::string name);

    Kind kind() const override { return Kind::Slider; }

    float value() const { return value_; }
    // Clamps to the range (and rounds with whole numbers); calls onValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    // Position of the value along the range, 0 to 1.
    float NormalizedValue() const;
    Signal<float> onValueChanged;

    void OnPointerDown(Point position) override;
    void OnPointerDrag(Point position) override;
    void Describe(std::ostream& out) const override;

private:
    float Clamped(float value) const;
    void SetFromPointer(Point position);
    float value_ = 0;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
};

}  // namespace kv
