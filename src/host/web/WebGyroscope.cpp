// Gyroscope readings from the browser's devicemotion events.
#include "host/web/WebGyroscope.h"

#include <emscripten/em_js.h>

// The state lives on Module.keyvoraMotion: whether a rate was seen, whether it is kept, the latest
// rate in radians per second on the device's axes. The browser's rotationRate is in degrees per
// second about the device frame (x to the right of the screen, y up it, z out of it towards the
// player): alpha turns about z, beta about x, gamma about y. The platform has already removed the
// sensor's bias, as it does for SDL's calibrated gyroscope.
EM_JS(void, kv_motion_listen, (), {
    try {
        var motion = {seen: false, enabled: false, asking: false, x: 0, y: 0, z: 0};
        var toRadians = Math.PI / 180;
        motion.listener = function(event) {
            var rate = event && event.rotationRate;
            if (!rate || (rate.alpha == null && rate.beta == null && rate.gamma == null)) return;
            motion.seen = true;
            if (!motion.enabled) return;
            motion.x = (rate.beta || 0) * toRadians;
            motion.y = (rate.gamma || 0) * toRadians;
            motion.z = (rate.alpha || 0) * toRadians;
        };
        Module["keyvoraMotion"] = motion;
        if (typeof window !== "undefined" && window.addEventListener)
            window.addEventListener("devicemotion", motion.listener);
    } catch (e) {
    }
});

EM_JS(void, kv_motion_stop, (), {
    try {
        var motion = Module["keyvoraMotion"];
        if (motion && typeof window !== "undefined" && window.removeEventListener)
            window.removeEventListener("devicemotion", motion.listener);
        delete Module["keyvoraMotion"];
    } catch (e) {
    }
});

EM_JS(int, kv_motion_seen, (), {
    var motion = Module["keyvoraMotion"];
    return motion && motion.seen ? 1 : 0;
});

EM_JS(int, kv_motion_enabled, (), {
    var motion = Module["keyvoraMotion"];
    return motion && motion.enabled ? 1 : 0;
});

// iOS sends motion events only once the page has asked (in answer to a tap) and the player agreed.
// One request at a time; a refusal leaves the gyroscope off, and a later Enable asks again.
EM_JS(void, kv_motion_enable, (), {
    try {
        var motion = Module["keyvoraMotion"];
        if (!motion || motion.enabled || motion.asking) return;
        var Motion = typeof DeviceMotionEvent !== "undefined" ? DeviceMotionEvent : null;
        if (!Motion || typeof Motion.requestPermission !== "function") {
            motion.enabled = true;
            return;
        }
        motion.asking = true;
        Motion.requestPermission()
            .then(function(state) { motion.enabled = state === "granted"; })
            .catch(function() {})
            .then(function() { motion.asking = false; });
    } catch (e) {
    }
});

EM_JS(void, kv_motion_rate, (float* out), {
    var motion = Module["keyvoraMotion"];
    var on = motion && motion.enabled;
    HEAPF32[out >> 2] = on ? motion.x : 0;
    HEAPF32[(out >> 2) + 1] = on ? motion.y : 0;
    HEAPF32[(out >> 2) + 2] = on ? motion.z : 0;
});

namespace kv {

WebGyroscope::WebGyroscope() { kv_motion_listen(); }

WebGyroscope::~WebGyroscope() { kv_motion_stop(); }

bool WebGyroscope::Supported() const { return kv_motion_seen() != 0; }

void WebGyroscope::Enable() { kv_motion_enable(); }

bool WebGyroscope::Enabled() const { return kv_motion_enabled() != 0; }

Vector3 WebGyroscope::RotationRateUnbiased() const {
    float rate[3] = {0, 0, 0};
    kv_motion_rate(rate);
    return {rate[0], rate[1], rate[2]};
}

}  // namespace kv
