// The flash of a free-play key when it is pressed: translucent grey at once, back to rest in 0.25 s.
#include "keyboard/FreeplayKeyFader.h"

#include "host/runtime/Image.h"
#include "host/runtime/Tween.h"

namespace {
constexpr float kFadeSeconds = 0.25f;  // from the press to the key's rest colour
}

void FreeplayKeyFader::Start() {
    image = dynamic_cast<kv::Image*>(element());
    if (image) defaultColor = image->color();
}

void FreeplayKeyFader::FadeKey() {
    if (!image) return;
    StopAllRoutines();
    StartRoutine(ChangeFadeOverTime(fadeColor, defaultColor, kFadeSeconds));
}

kv::Routine FreeplayKeyFader::ChangeFadeOverTime(kv::Color fromColor, kv::Color toColor, float timeToChange) {
    kv::Image* key = image;
    return kv::ChangeColorOverTime(fromColor, toColor, timeToChange, [key](kv::Color c) { key->SetColor(c); });
}
