// Leans an element against the phone's turn in the last frame; it stands upright again once the phone is still.
#include "screens/GyroWiggle.h"

#include <algorithm>

#include "host/runtime/Clock.h"
#include "host/runtime/Element.h"
#include "host/Platform.h"

namespace {
constexpr float kRadiansToDegreesReversed = -57.29578f;

// The tilt of one axis: this frame's turn in degrees, against the turn, damped towards upright.
float Tilt(float rate, float multiplier, float returnRate, float deltaTime) {
    const float target = rate * multiplier * deltaTime * kRadiansToDegreesReversed;
    const float damping = std::clamp(deltaTime * returnRate, 0.0f, 1.0f);
    return target + (0.0f - target) * damping;
}
}  // namespace

bool GyroWiggle::HasGyroscope() { return kv::Platform::Services().gyroscope && kv::Platform::Gyro().Supported(); }

void GyroWiggle::Start() {
    if (kv::Platform::Services().gyroscope) kv::Platform::Gyro().Enable();
}

void GyroWiggle::Update() {
    if (!HasGyroscope()) return;
    const kv::Vector3 rate = kv::Platform::Gyro().RotationRateUnbiased();
    const float dt = kv::Clock::deltaTime();
    targetEulerAngles = {Tilt(rate.x, gyroMultiplier, returnVector.x, dt),
                         Tilt(rate.y, gyroMultiplier, returnVector.y, dt),
                         Tilt(rate.z, gyroMultiplier, returnVector.z, dt)};
    // The element tree is flat, so only the turn about the screen's normal (z) can be shown.
    if (element()) element()->SetAbsoluteRotation(targetEulerAngles.z);
}
