// The device's gyroscope through SDL's sensor API; a desktop without one reports "not supported".
#pragma once

#include <SDL.h>

#include "host/Gyroscope.h"

namespace kv {

class SdlGyroscope : public Gyroscope {
public:
    SdlGyroscope();
    ~SdlGyroscope() override;
    SdlGyroscope(const SdlGyroscope&) = delete;
    SdlGyroscope& operator=(const SdlGyroscope&) = delete;

    bool Supported() const override { return deviceIndex_ >= 0; }
    void Enable() override;
    Vector3 RotationRateUnbiased() const override;
    bool Enabled() const override { return sensor_ != nullptr; }

private:
    int deviceIndex_ = -1;
    SDL_Sensor* sensor_ = nullptr;
};

}  // namespace kv
