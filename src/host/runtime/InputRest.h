// The rest of input after a change of screen, judged by the time each press happened.
#pragma once

namespace kv {

// After a change of screen or overlay, presses and keys reach nothing until every pointer is up
// and `seconds` have passed since the later of the change and the last release, so the second
// tap of a double tap falls on nothing wherever the next screen puts its controls. Each press is
// judged by the time it happened, not by the frames run since: an idle host that runs no frame
// for a while still takes the first press after the rest at once.
class InputRest {
public:
    // Input rests from `now` on.
    void Begin(double now, double seconds);
    // A press or key going down at `time`, with `pointerDown` whether any other pointer is down:
    // whether it reaches the controls. The first one taken ends the rest.
    bool Admits(double time, bool pointerDown);
    // A pointer came up at `time`: while input rests, the quiet starts again from there.
    void Released(double time);

    bool resting() const { return resting_; }
    // The earliest time a press is taken, should no pointer be down by then; -infinity when
    // input does not rest.
    double EndsAt() const;

private:
    double quietSince_ = 0;
    double seconds_ = 0;
    bool resting_ = false;
};

}  // namespace kv
