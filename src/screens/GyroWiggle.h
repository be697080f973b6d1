// Leans an element against the phone's turn in the last frame; it stands upright again once the phone is still.
#pragma once

#include "host/runtime/Component.h"
#include "host/Gyroscope.h"

class GyroWiggle : public kv::Component {
public:
    // Per-axis damping rate, per second.
    kv::Vector3 returnVector{1, 1, 1};
    float gyroMultiplier = 1;
    // The tilt computed in the current frame, in degrees.
    kv::Vector3 targetEulerAngles{0, 0, 0};

    static bool HasGyroscope();

    void Start() override;
    void Update() override;
};
