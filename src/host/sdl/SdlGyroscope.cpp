// Gyroscope readings from SDL's sensors.
#include "host/sdl/SdlGyroscope.h"

namespace kv {

SdlGyroscope::SdlGyroscope() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO) {
            deviceIndex_ = i;
            break;
        }
    }
}

SdlGyroscope::~SdlGyroscope() {
    if (sensor_) SDL_SensorClose(sensor_);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

void SdlGyroscope::Enable() {
    if (deviceIndex_ >= 0 && !sensor_) sensor_ = SDL_SensorOpen(deviceIndex_);
}

Vector3 SdlGyroscope::RotationRateUnbiased() const {
    // SDL reports the platform's calibrated (drift-compensated) rate in radians per second.
    float data[3] = {0, 0, 0};
    if (sensor_) SDL_SensorGetData(sensor_, data, 3);
    return {data[0], data[1], data[2]};
}

}  // namespace kv
