// The phone's gyroscope as the browser reports it through devicemotion events; none until one is seen.
#pragma once

#include "host/Gyroscope.h"

namespace kv {

// Listens for devicemotion from construction. Supported() turns true with the first event that
// carries a rotation rate (a desktop browser sends none, or none with a rate). Enable() asks for
// permission where the browser requires it (iOS) and from then on keeps the latest rate.
class WebGyroscope : public Gyroscope {
public:
    WebGyroscope();
    ~WebGyroscope() override;
    WebGyroscope(const WebGyroscope&) = delete;
    WebGyroscope& operator=(const WebGyroscope&) = delete;

    bool Supported() const override;
    void Enable() override;
    // The latest rate; zero until enabled and a motion event has come.
    Vector3 RotationRateUnbiased() const override;
    // Whether the rate is being kept (permission, where asked for, was granted).
    bool Enabled() const override;
};

}  // namespace kv
