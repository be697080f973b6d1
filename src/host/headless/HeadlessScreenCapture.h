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

    // Runs before a picture is written (the host makes its cache folder then, not before); a
    // false answer fails the write.
    using BeforeWrite = std::function<bool()>;

    explicit HeadlessScreenCapture(Renderer renderer = {}, BeforeWrite beforeWrite = {})
        : renderer_(std::move(renderer)), beforeWrite_(std::move(beforeWrite)) {}

    Picture CaptureScreen() override;
    bool WritePng(const Picture& picture, const std::string& path) override;

    int captures() const { return captures_; }

private:
    Renderer renderer_;
    BeforeWrite beforeWrite_;
    int captures_ = 0;
};

}  // namespace kv
