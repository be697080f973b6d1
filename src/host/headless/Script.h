// A script of steps for the headless host, one step a line, checked as a whole before it runs.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "host/runtime/PointerEvent.h"
#include "host/headless/HeadlessHost.h"

namespace kv {

//   # comments and blank lines are skipped
//   press MenuPanel/AccuracyButton   the element at that path, touched at its centre
//   tap 200 640                      a touch at a point of the canvas
//   down 200 640   up 200 640        the finger goes down, and later comes up, at a point
//   hold MenuPanel/StatsButton 0.1   the element touched at its centre and held that long
//   slide Panel/NotesSlider 3        the slider's handle dragged to the value's place
//   wait 1.5                         frames until 1.5 s of clock have passed
//   frames 3
//   notice pause|resume|focus-lost|focus-gained|quit
//   type Ada                         into the field being edited, then end its edit
//   key space                        a key pressed and released: space, enter, escape, back, a..z
//   dump FILE  sounds FILE  events FILE
class Script {
public:
    struct Step {
        enum class Kind { Press, Slide, Tap, Down, Up, Hold, Key, Wait, Frames, Notice, Type, Dump, Sounds, Events };
        Kind kind = Kind::Frames;
        int line = 0;
        std::string text;  // element path, text to type, or file name
        Point point;
        kv::Key key = kv::Key::Space;
        double seconds = 0;  // of a wait or hold; also the value of a slide
        long frames = 0;
        HeadlessHost::AppNotice notice = HeadlessHost::AppNotice::Quit;
    };

    // What is wrong at a line; written as "script:LINE: message".
    struct Problem {
        int line = 0;
        std::string message;
        std::string ToString() const;
    };

    // Reads every line. A script with problems is returned empty, with every problem found.
    static Script Parse(std::istream& in, std::vector<Problem>& problems);

    const std::vector<Step>& steps() const { return steps_; }

    // Runs the steps in order on a started host. Stops at the first step that cannot be done
    // (a press, slide or hold on an element that is missing, hidden or not interactable; a down
    // while the finger is down, an up while it is not; a slide on an
    // element that is not a slider or to a value outside its range; a type with no field
    // being edited; a file that cannot be written; a step reached after 4 hours of the host's
    // clock) and returns its problem.
    std::optional<Problem> Run(HeadlessHost& host) const;

private:
    std::vector<Step> steps_;
};

}  // namespace kv
