// Headless screen capture and PNG writing.
#include "host/headless/HeadlessScreenCapture.h"

#include "host/runtime/Runtime.h"
#include "host/headless/PngFile.h"

namespace kv {

// Supplies screen pictures from the renderer, or a black canvas without one, and writes them as
// PNG files once the beforeWrite_ callback agrees.
Picture HeadlessScreenCapture::CaptureScreen() {
    ++captures_;
    if (renderer_) return renderer_(Runtime::Current().Root());
    Picture blank;
    blank.width = static_cast<int>(Runtime::kCanvasWidth);
    blank.height = static_cast<int>(Runtime::kCanvasHeight);
    // Three bytes a pixel, the exact size WritePngFile demands.
    blank.rgb.assign(static_cast<size_t>(blank.width) * blank.height * 3, 0);
    return blank;
}

bool HeadlessScreenCapture::WritePng(const Picture& picture, const std::string& path) {
    if (beforeWrite_ && !beforeWrite_()) return false;
    return WritePngFile(picture, path);
}

}  // namespace kv
