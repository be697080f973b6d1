// The flash of a free-play key when it is pressed: translucent grey at once, back to rest in 0.25 s.
#pragma once

#include "host/runtime/Color.h"
#include "host/runtime/Component.h"

namespace kv {
class Image;
}

// Placed on the key's own image element.
class FreeplayKeyFader : public kv::Component {
public:
    kv::Image* image = nullptr;
    // The key's colour at rest, as it was just before the first frame.
    kv::Color defaultColor;
    kv::Color fadeColor = kv::Color::FromBytes(128, 128, 128, 50);

    void Start() override;
    // Stops a flash still running and starts a new one from fadeColor.
    void FadeKey();

private:
    kv::Routine ChangeFadeOverTime(kv::Color fromColor, kv::Color toColor, float timeToChange);
};
