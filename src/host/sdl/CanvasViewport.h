// Where the logical portrait canvas sits on a target (window or surface): scaled to fit, letterboxed.
#pragma once

#include "host/runtime/PointerEvent.h"

namespace kv {

struct CanvasViewport {
    float scale = 1;  // target units per canvas point
    float offsetX = 0;
    float offsetY = 0;
    float targetWidth = 0;
    float targetHeight = 0;

    // The largest canvas of the canvas's aspect that fits the target, centred.
    static CanvasViewport Fit(float targetWidth, float targetHeight);

    Point ToCanvas(Point target) const { return {(target.x - offsetX) / scale, (target.y - offsetY) / scale}; }
    Point ToTarget(Point canvas) const { return {canvas.x * scale + offsetX, canvas.y * scale + offsetY}; }
};

}  // namespace kv
