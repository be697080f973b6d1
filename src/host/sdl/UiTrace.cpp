// The UI trace's lines: the tree compared with what was last written, and the controls' own signals.
#include "host/sdl/UiTrace.h"

#include "host/runtime/Button.h"
#include "host/runtime/DumpFormat.h"
#include "host/runtime/InputField.h"
#include "host/runtime/PanelGroup.h"
#include "host/runtime/Runtime.h"
#include "host/runtime/Slider.h"
#include "host/SoundClip.h"
#include "host/runtime/Toggle.h"

namespace kv {

namespace {

std::string RectText(const Rect& r) {
    return "rect=" + DumpNumber(r.x) + "," + DumpNumber(r.y) + "," + DumpNumber(r.width) + "," + DumpNumber(r.height);
}

// Gives the KIND word of a control line. Each kind without a case of its own is reported as a
// button.
const char* KindName(const Selectable& control) {
    switch (control.kind()) {
        case Element::Kind::Toggle:
            return "toggle";
        case Element::Kind::Slider:
            return "slider";
        case Element::Kind::InputField:
            return "field";
        default:
            return "button";
    }
}

// WriteChanges compares this text as a whole, so whatever goes into it decides when a control's
// line is written again. For a slider that includes the value and range, not only the rect.
std::string ControlText(const Selectable& control) {
    std::string text = std::string(KindName(control)) + " " + RectText(control.WorldRect());
    if (const auto* slider = dynamic_cast<const Slider*>(&control))
        text += " value=" + DumpNumber(slider->value()) + " range=" + DumpNumber(slider->minValue()) + "," +
                DumpNumber(slider->maxValue());
    return text;
}

}  // namespace

// If fopen fails, file_ is null: ok() then returns false and Write drops each line, so the other
// methods need no check of their own.
UiTrace::UiTrace(const std::filesystem::path& file)
    : file_(std::fopen(file.c_str(), "w")), start_(std::chrono::steady_clock::now()) {}

UiTrace::~UiTrace() {
    if (file_) std::fclose(file_);
}

// The steady clock keeps the times from running backwards when the system clock is set. Times are
// rounded to milliseconds, so 1.2346 s is written as 1.235. The flush lets a reader follow the
// file while the program still runs.
void UiTrace::Write(const std::string& line) {
    if (!file_) return;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::fprintf(file_, "%.3f %s\n", seconds, line.c_str());
    std::fflush(file_);
}

// View and focus are compared on each call, but the tree is walked only when the scene's revision
// differs from the one last seen. revision_ starts out empty and so differs from any number, which
// makes the first call walk the tree.
void UiTrace::AfterFrame(Runtime& runtime, const CanvasViewport& window) {
    WriteView(window);
    // Only a change of the scene's revision can show, hide or move anything.
    if (revision_ != runtime.sceneRevision()) {
        revision_ = runtime.sceneRevision();
        Lines panels, controls;
        Walk(runtime, runtime.Root(), panels, controls);
        // The stored maps must still hold the previous walk's lines here; they are replaced only
        // after both comparisons.
        WriteChanges("panel", panels_, panels, "hidden");
        WriteChanges("control", controls_, controls, "gone");
        panels_ = std::move(panels);
        controls_ = std::move(controls);
    }
    WriteFocus(runtime);
}

// Visits the element before its children and goes on below hidden ones too, so a control is hooked
// even while no press reaches it. The maps are keyed by path: if two elements shared one, the
// later visited would replace the earlier.
void UiTrace::Walk(Runtime& runtime, Element& element, Lines& panels, Lines& controls) {
    if (auto* control = dynamic_cast<Selectable*>(&element)) {
        Hook(*control);
        if (runtime.Reaches(*control)) controls[control->Path()] = ControlText(*control);
    }
    // A panel counts as shown only if it is active along with its parents and its groups block
    // raycasts; failing either leaves it out of the map, which WriteChanges reports as hidden.
    if (const auto* panel = dynamic_cast<const PanelGroup*>(&element);
        panel && panel->activeInHierarchy() && GroupsBlockRaycasts(*panel))
        panels[panel->Path()] = "shown " + RectText(panel->WorldRect());
    for (size_t i = 0; i < element.childCount(); ++i) Walk(runtime, *element.child(i), panels, controls);
}

// The insert fails for a control already in the set. Without that, each walk would add another
// listener, and after three walks one click would write three lines.
void UiTrace::Hook(Selectable& control) {
    if (!hooked_.insert(&control).second) return;
    // Elements live as long as the tree, and the trace outlives the scene.
    const Selectable* self = &control;
    // The listeners ask for the path when the signal comes, not when they are added.
    if (auto* button = dynamic_cast<Button*>(&control))
        button->onClick.AddListener([this, self] { Write("click " + self->Path()); });
    if (auto* toggle = dynamic_cast<Toggle*>(&control))
        toggle->onValueChanged.AddListener(
            [this, self](bool on) { Write("toggle " + self->Path() + (on ? " on" : " off")); });
    if (auto* slider = dynamic_cast<Slider*>(&control))
        slider->onValueChanged.AddListener(
            [this, self](float value) { Write("slider " + self->Path() + " " + DumpNumber(value)); });
    if (auto* field = dynamic_cast<InputField*>(&control))
        field->onEndEdit.AddListener(
            [this, self](const std::string& text) { Write("edit " + self->Path() + " " + DumpQuoted(text)); });
}

// The fields are compared exactly, so the smallest change of scale or offset writes a new line.
// view_ is empty at first, hence the first call writes one.
void UiTrace::WriteView(const CanvasViewport& window) {
    const auto same = [&](const CanvasViewport& v) {
        return v.scale == window.scale && v.offsetX == window.offsetX && v.offsetY == window.offsetY &&
               v.targetWidth == window.targetWidth && v.targetHeight == window.targetHeight;
    };
    if (view_ && same(*view_)) return;
    view_ = window;
    Write("view " + NumberFormat::Shortest(window.scale) + " " + DumpNumber(window.offsetX) + " " +
          DumpNumber(window.offsetY) + " " + DumpNumber(window.targetWidth) + " " + DumpNumber(window.targetHeight));
}

// focus_ starts empty, which is not equal to "none", so the first call writes a line even when no
// field is being edited.
void UiTrace::WriteFocus(const Runtime& runtime) {
    const InputField* field = runtime.FocusedInputField();
    std::string focus = field ? field->Path() : "none";
    if (focus_ == focus) return;
    Write("focus " + focus);
    focus_ = std::move(focus);
}

// With A=x, B=y before and B=z, C=w now, it writes A with `gone`, then B z, then C w. An entry
// whose text is the same in both maps writes nothing, and an element whose path changes appears as
// one gone and one new.
void UiTrace::WriteChanges(const char* kind, const Lines& before, const Lines& now, const char* gone) {
    const std::string prefix = std::string(kind) + " ";
    for (const auto& [path, text] : before)
        if (!now.contains(path)) Write(prefix + path + " " + gone);
    for (const auto& [path, text] : now)
        if (const auto old = before.find(path); old == before.end() || old->second != text)
            Write(prefix + path + " " + text);
}

void UiTrace::Played(const SoundClip& clip) { Write("sound " + clip.path); }

}  // namespace kv
