// The element tree: names and paths, showing and hiding, layout on the canvas, the text dump.
#include "host/runtime/Element.h"

#include "host/runtime/DumpFormat.h"
#include "host/runtime/PanelGroup.h"
#include "host/runtime/Runtime.h"

namespace kv {

RectLayout RectLayout::Stretch(float left, float top, float right, float bottom) {
    // The right and bottom margins are negated because offsetMax is added to the bottom-right
    // anchor: a right margin of 10 in a parent 400 wide puts the edge at 390.
    return {{0, 0}, {1, 1}, {left, top}, {-right, -bottom}};
}

RectLayout RectLayout::Centered(Point anchor, float width, float height, Point offset) {
    // Both anchors are the same point, so the parent's size moves the box but never resizes it.
    return {
        anchor, anchor, {offset.x - width / 2, offset.y - height / 2}, {offset.x + width / 2, offset.y + height / 2}};
}

RectLayout RectLayout::Absolute(float x, float y, float width, float height) {
    return {{0, 0}, {0, 0}, {x, y}, {x + width, y + height}};
}

Element::Element(std::string name) : name_(std::move(name)) {}

Element::Element(std::string name, Runtime& runtime) : name_(std::move(name)), runtime_(&runtime) {}

Element::~Element() = default;

void Element::Adopt(std::unique_ptr<Element> child) {
    // The parent link lets the child reach the runtime through the root.
    child->parent_ = this;
    children_.push_back(std::move(child));
    MarkChanged();
}

void Element::Attach(std::unique_ptr<Component> component) {
    // Taken before the move, which leaves the pointer null; the object itself stays where it is.
    Component& c = *component;
    // Set before Awaken below, so that the component can already use its element when it is
    // awoken.
    c.element_ = this;
    components_.push_back(std::move(component));
    // A component added to a running scene is awoken at once.
    if (c.runtime_) c.runtime_->lifecycle().Awaken(c);
}

// Follows one name per turn. Among children of the same name the first added wins, and an empty
// path gives this element itself.
Element* Element::Find(std::string_view path) const {
    const Element* current = this;
    while (current && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Element* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name_ == name) {
                next = child.get();
                break;
            }
        // Null when no child matched, which ends the loop and becomes the result.
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Element*>(current);
}

// Climbs to the root on each call, so a subtree needs no update when its top is adopted into a
// runtime's tree.
Runtime* Element::runtime() const {
    const Element* top = this;
    while (top->parent_) top = top->parent_;
    return top->runtime_;
}

void Element::MarkChanged() const {
    if (Runtime* r = runtime()) r->MarkSceneChanged();
}

std::string Element::Path() const {
    // An element without a parent has an empty path, so the root's name never appears and its
    // children's paths start with their own names.
    if (!parent_) return "";
    std::string up = parent_->Path();
    return up.empty() ? name_ : up + "/" + name_;
}

void Element::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    MarkChanged();
}

bool Element::activeInHierarchy() const {
    for (const Element* e = this; e; e = e->parent_)
        if (!e->active_) return false;
    return true;
}

void Element::SetLayout(const RectLayout& layout) {
    // Marks the scene changed even when the layout is the same, unlike SetActive and SetRotation.
    layout_ = layout;
    MarkChanged();
}

Rect Element::WorldRect() const {
    // Recomputed up the tree on each call, so it follows a change of an ancestor's layout at once.
    // An element without a parent is laid out in the whole canvas. Rotation plays no part.
    const Rect p = parent_ ? parent_->WorldRect() : Rect{0, 0, Runtime::kCanvasWidth, Runtime::kCanvasHeight};
    // With a parent at x 100 and 200 wide, anchors at 0.5 and offsets of -50 and 50, the edges are
    // 150 and 250, so the width is 100.
    const float x0 = p.x + p.width * layout_.anchorMin.x + layout_.offsetMin.x;
    const float y0 = p.y + p.height * layout_.anchorMin.y + layout_.offsetMin.y;
    const float x1 = p.x + p.width * layout_.anchorMax.x + layout_.offsetMax.x;
    const float y1 = p.y + p.height * layout_.anchorMax.y + layout_.offsetMax.y;
    return {x0, y0, x1 - x0, y1 - y0};
}

void Element::SetRotation(float degrees) {
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    MarkChanged();
}

float Element::AbsoluteRotation() const {
    float sum = 0;
    for (const Element* e = this; e; e = e->parent_) sum += e->rotation_;
    return sum;
}

void Element::SetAbsoluteRotation(float degrees) {
    // For 90 degrees under ancestors that sum to 30, the own rotation becomes 60. It is worked out
    // once, so a later turn of an ancestor changes the absolute rotation again.
    SetRotation(degrees - (parent_ ? parent_->AbsoluteRotation() : 0.0f));
}

// Does not mark the scene changed: this decides where a press stops.
void Element::SetRaycastTarget(bool on) { raycastTarget_ = on; }

// Ends without a line break, which Dump adds, so an override can put more on the same line.
void Element::Describe(std::ostream& out) const {
    const Rect r = WorldRect();
    out << " shown rect=" << DumpNumber(r.x) << ',' << DumpNumber(r.y) << ',' << DumpNumber(r.width) << ','
        << DumpNumber(r.height);
}

// What the player sees: a hidden element is one line, and nothing of what lies inside it.
void Element::Dump(std::ostream& out) const {
    const bool shown = IsShown(*this);
    if (parent_) {
        out << Path() << ':';
        if (shown)
            Describe(out);
        else
            out << " hidden";
        out << '\n';
    }
    if (!shown) return;
    // Parents come before their children, and siblings in the order they were added, which keeps
    // dumps comparable.
    for (const auto& child : children_) child->Dump(out);
}

}  // namespace kv
