// Headless screen capture: a blank picture of the canvas, or what an off-screen renderer drew.
#pragma once

#include <functional>
#include <utility>

#include "host/ScreenCapture.h"

namespace kv {

class Element;

class HeadlessScreenCapture : public ScreenCapture {
public:
    // Draws the current runtime's tree off-screen; unset gives a black picture of the canvas size.
    using Renderer = std::function<Picture(const Element& root)>;

    explicit HeadlessScreenCapture(Renderer renderer = {}) : renderer_(std::move(renderer)) {}

    Picture CaptureScreen() override;
    bool WritePng(const Picture& picture, const std::string& path) override;

    int captures() const { return captures_; }

private:
    Renderer renderer_;
    int captures_ = 0;
};

}  // namespace kv
