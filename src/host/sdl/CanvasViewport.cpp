// Letterboxed fitting of the canvas.
#include "host/sdl/CanvasViewport.h"

#include <algorithm>

#include "host/runtime/Runtime.h"

namespace kv {

// Scales the canvas by the tighter of the two ratios and splits the spare room evenly on both
// sides.
CanvasViewport CanvasViewport::Fit(float targetWidth, float targetHeight) {
    CanvasViewport v;
    v.targetWidth = targetWidth;
    v.targetHeight = targetHeight;
    // The floor keeps the scale above zero for an empty target, since ToCanvas divides by it.
    v.scale = std::max(std::min(targetWidth / Runtime::kCanvasWidth, targetHeight / Runtime::kCanvasHeight), 1e-3f);
    v.offsetX = (targetWidth - Runtime::kCanvasWidth * v.scale) / 2;
    v.offsetY = (targetHeight - Runtime::kCanvasHeight * v.scale) / 2;
    return v;
}

}  // namespace kv
