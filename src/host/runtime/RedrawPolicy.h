// When the window (or the headless host idling as the window does) runs a frame, what the frame
// draws, and how long the host may sleep: frames run only when something changed or animates,
// and the splash stays up for its time.
#pragma once

#include <cstdint>
#include <optional>

namespace kv {

class RedrawPolicy {
public:
    // Frames follow each other this far apart while something animates, in seconds.
    static constexpr double kFramePeriod = 1.0 / 60.0;
    // The splash stays at least this long after the host started, in seconds (the samples load first).
    static constexpr double kSplashSeconds = 0.25;
    // The longest time step a frame is given after a stall, in seconds.
    static constexpr double kMaxTimeStep = 0.1;

    // What the scene is doing now, as the host sees it when it asks.
    struct Activity {
        bool paused = false;          // the app is in the background: only owed frames run
        bool animating = false;       // routines are pending or a sensor is read every frame
        bool countingFrames = false;  // a close after a number of frames is counting down
        uint64_t sceneRevision = 0;   // the scene's revision, which changes with anything drawn
    };

    enum class Drawing {
        None,         // the target still shows this scene revision
        Scene,        // the scene
        SplashOnTop,  // the scene (warming the caches), then the splash over it
    };

    // Input was queued: the next frame runs at once.
    void InputQueued();
    // Something outside the scene changed what it may show (a download arrived): the next frame
    // runs at once, so that the scene's updates see it.
    void ChangedOutside();
    // The window's contents were lost or its size changed: the next frame draws.
    void ContentsLost();

    bool splashFinished() const { return splashFinished_; }
    // Ends the splash once a frame has run and its time is up; true when it ends now.
    bool FinishSplashIfDue(double now);

    // Whether the scene wants frames (or the first frame or a forced draw is owed).
    bool NeedsFrame(const Activity& activity) const;
    // Whether a frame runs now: at once after input, else when one is needed and its time has come.
    bool FrameDue(double now, const Activity& activity) const;
    // When the next frame or the end of the splash is due, in host seconds (a time passed means
    // now); nothing when only an event can bring work (the host then sleeps until one comes).
    std::optional<double> WakeTime(const Activity& activity) const;

    // Starts a frame at `now`; the time step to give it. After an idle spell it is one nominal
    // frame, so a fade that a click starts does not jump to its end.
    double BeginFrame(double now);
    // What the frame's draw hook draws for a scene at `revision`; Drawn() after drawing it.
    Drawing DrawingFor(uint64_t revision) const;
    void Drawn(uint64_t revision);
    // Whether this frame drew into the target (so it is presented).
    bool drewThisFrame() const { return drewThisFrame_; }
    // Whether a capture of the target must draw the scene first (the frame did not, or the
    // target shows the splash).
    bool CaptureNeedsDraw() const { return !drewThisFrame_ || !splashFinished_; }
    // Ends the frame begun at `now`, with the scene's activity after it.
    void EndFrame(double now, const Activity& activity);
    // Frames run so far.
    long frames() const { return frames_; }

private:
    long frames_ = 0;
    double lastFrame_ = 0;
    double nextFrameDue_ = 0;
    bool continuous_ = false;  // the last frame was part of an animation (its time step is real)
    bool inputQueued_ = false;
    bool changedOutside_ = false;
    int framesAfterInput_ = 0;  // a frame after input lets touches that ended leave the touch list
    bool forceRedraw_ = true;
    bool drewThisFrame_ = false;
    uint64_t drawnRevision_ = 0;
    bool splashFinished_ = false;
};

}  // namespace kv
