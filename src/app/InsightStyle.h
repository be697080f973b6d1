// The insight overlay's shared look: the colours of its two measures and the size of its small texts.
#pragma once

#include "host/runtime/Color.h"

namespace insight {
constexpr kv::Color kAccuracyFill = kv::Color::FromBytes(70, 200, 110);  // the share named right, green
constexpr kv::Color kTimeFill = kv::Color::FromBytes(120, 220, 255);     // the median time, light blue
constexpr float kNameSize = 13;  // pitch names, figures and axis labels, in points
}  // namespace insight
