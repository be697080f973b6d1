// The gyroscope of a machine that has none, as the headless host reports it.
#pragma once

#include "host/Gyroscope.h"

namespace kv {

class NoGyroscope : public Gyroscope {
public:
    bool Supported() const override { return false; }
    void Enable() override {}
    Vector3 RotationRateUnbiased() const override { return {}; }
};

}  // namespace kv
