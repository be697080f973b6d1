// The device's gyroscope, where it has one.
#pragma once

namespace kv {

struct Vector3 {
    float x = 0, y = 0, z = 0;
};

class Gyroscope {
public:
    virtual ~Gyroscope() = default;
    virtual bool Supported() const = 0;
    virtual void Enable() = 0;
    // Rotation rate in radians per second around the device's axes, bias removed.
    virtual Vector3 RotationRateUnbiased() const = 0;
    // Whether it is switched on (a windowed host then runs frames without pause to read it, once it
    // is Supported).
    virtual bool Enabled() const { return false; }
};

}  // namespace kv
