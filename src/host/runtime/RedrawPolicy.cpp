// The windowed app's frame and drawing policy.
#include "host/runtime/RedrawPolicy.h"

#include <algorithm>

namespace kv {

// Decides from a few flags when a frame runs and what it draws. Events set the flags; the host
// asks whether a frame is due or how long to sleep, then brackets the frame with BeginFrame and
// EndFrame. Drawn, called between them, settles a forced redraw, while EndFrame clears the input
// flags and schedules the next frame.
void RedrawPolicy::InputQueued() { inputQueued_ = true; }

void RedrawPolicy::ChangedOutside() { changedOutside_ = true; }

void RedrawPolicy::ContentsLost() { forceRedraw_ = true; }

bool RedrawPolicy::FinishSplashIfDue(double now) {
    if (splashFinished_ || frames_ == 0 || now < kSplashSeconds) return false;
    splashFinished_ = true;
    forceRedraw_ = true;
    return true;
}

bool RedrawPolicy::NeedsFrame(const Activity& activity) const {
    if (frames_ == 0 || forceRedraw_ || framesAfterInput_ > 0) return true;
    if (activity.paused) return false;
    return activity.animating || activity.sceneRevision != drawnRevision_ ||
           (splashFinished_ && activity.countingFrames);
}

bool RedrawPolicy::FrameDue(double now, const Activity& activity) const {
    return inputQueued_ || changedOutside_ || (NeedsFrame(activity) && now >= nextFrameDue_);
}

std::optional<double> RedrawPolicy::WakeTime(const Activity& activity) const {
    if (inputQueued_ || changedOutside_) return 0.0;
    std::optional<double> wake;
    if (NeedsFrame(activity)) wake = nextFrameDue_;
    // The earlier time wins: with a frame due at 0.30, the host still wakes at 0.25 to end the
    // splash.
    if (!splashFinished_ && frames_ > 0) wake = std::min(wake.value_or(kSplashSeconds), kSplashSeconds);
    return wake;
}

double RedrawPolicy::BeginFrame(double now) {
    drewThisFrame_ = false;
    return continuous_ ? std::clamp(now - lastFrame_, 0.0, kMaxTimeStep) : kFramePeriod;
}

RedrawPolicy::Drawing RedrawPolicy::DrawingFor(uint64_t revision) const {
    if (!splashFinished_) return Drawing::SplashOnTop;
    return forceRedraw_ || revision != drawnRevision_ ? Drawing::Scene : Drawing::None;
}

void RedrawPolicy::Drawn(uint64_t revision) {
    drawnRevision_ = revision;
    forceRedraw_ = false;
    drewThisFrame_ = true;
}

void RedrawPolicy::EndFrame(double now, const Activity& activity) {
    ++frames_;
    // The next line counts this frame, so 2 becomes 1 and exactly one further frame is owed unless
    // more input comes.
    if (inputQueued_) framesAfterInput_ = 2;
    if (framesAfterInput_ > 0) --framesAfterInput_;
    inputQueued_ = false;
    changedOutside_ = false;
    lastFrame_ = now;
    nextFrameDue_ = now + kFramePeriod;
    // Comes after the counters are updated, because NeedsFrame reads them.
    continuous_ = NeedsFrame(activity);
}

}  // namespace kv
