// The window's UI trace: a line for each change a test driving the real window by clicks needs to see.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>

#include "host/sdl/CanvasViewport.h"

namespace kv {

class Element;
class Runtime;
class Selectable;
struct SoundClip;

// Lines, each "SECONDS KIND ...", SECONDS since the trace began, written and flushed as they
// happen. Paths are element paths as the tree dump writes them; rects are canvas points.
//   view SCALE X Y WIDTH HEIGHT     the canvas in the window: window = canvas * SCALE + (X, Y),
//                                   in the window's mouse units; WIDTH x HEIGHT is the window
//   panel PATH shown rect=X,Y,W,H   a panel group began to take touches (a screen, overlay or popup)
//   panel PATH hidden               it lets touches through now, or was switched off
//   control PATH KIND rect=X,Y,W,H  a control a press at the rect's centre reaches now (again when
//                                   its rect changes); KIND is button, toggle, slider or field,
//                                   a slider adds value=V range=MIN,MAX
//   control PATH gone               no press reaches it any more
//   focus PATH | focus none         the input field being edited
//   click PATH                      a button's click
//   toggle PATH on|off              a toggle's new value
//   slider PATH VALUE               a slider's new value
//   edit PATH "TEXT"                the end of a field's edit, with its text
//   sound CLIP                      a clip handed to the sound output
class UiTrace {
public:
    // Writes to `file`, replacing it; ok() tells whether it could be opened.
    explicit UiTrace(const std::filesystem::path& file);
    ~UiTrace();
    UiTrace(const UiTrace&) = delete;
    UiTrace& operator=(const UiTrace&) = delete;

    bool ok() const { return file_ != nullptr; }

    // After a frame (the window's host calls it once its splash is over): the view, panels, controls
    // and focus that changed since the last call. Controls met for the first time are hooked, so
    // that their clicks and changes are written as they come.
    void AfterFrame(Runtime& runtime, const CanvasViewport& window);
    void Played(const SoundClip& clip);

private:
    using Lines = std::map<std::string, std::string>;  // path -> what follows it on its line

    void Walk(Runtime& runtime, Element& element, Lines& panels, Lines& controls);
    void Hook(Selectable& control);
    void WriteView(const CanvasViewport& window);
    void WriteFocus(const Runtime& runtime);
    // Writes the entries of `now` that are new or changed, after `gone` for those no longer there.
    void WriteChanges(const char* kind, const Lines& before, const Lines& now, const char* gone);
    void Write(const std::string& line);

    FILE* file_ = nullptr;
    std::chrono::steady_clock::time_point start_;
    std::optional<uint64_t> revision_;
    std::optional<CanvasViewport> view_;
    std::optional<std::string> focus_;
    std::unordered_set<const Selectable*> hooked_;
    Lines panels_;
    Lines controls_;
};

}  // namespace kv
