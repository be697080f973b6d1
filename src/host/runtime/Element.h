// An element of the user-interface tree: a named rectangle with children and components.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/runtime/Component.h"
#include "host/runtime/PointerEvent.h"

namespace kv {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // top-left origin, y grows downwards
    bool Contains(Point p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    Point Center() const { return {x + width / 2, y + height / 2}; }
};

// Placement relative to the parent's rect: anchors are fractions of the parent (0,0 top-left,
// 1,1 bottom-right); offsets are points added to the anchored corners.
struct RectLayout {
    Point anchorMin{0, 0};
    Point anchorMax{1, 1};
    Point offsetMin{0, 0};  // added to the top-left anchor
    Point offsetMax{0, 0};  // added to the bottom-right anchor

    // Fills the parent, inset by the margins.
    static RectLayout Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // A box of the given size whose centre sits at the anchor point plus the offset.
    static RectLayout Centered(Point anchor, float width, float height, Point offset = {0, 0});
    // A box at x, y (from the parent's top-left) of the given size.
    static RectLayout Absolute(float x, float y, float width, float height);
};

class Runtime;

class Element {
public:
    // What an element is, one value per class that is drawn its own way; code that treats each
    // kind differently (the renderer) switches on it.
    enum class Kind { Plain, Image, Panel, Label, Button, Toggle, Slider, InputField, Polyline };

    explicit Element(std::string name);
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    virtual Kind kind() const { return Kind::Plain; }
    const std::string& name() const { return name_; }
    Element* parent() const { return parent_; }
    // The runtime whose tree holds this element; null for an element outside any runtime's tree.
    Runtime* runtime() const;

    // Creates a child of type T (an Element or a subclass) named `name`, as the last child.
    template <class T = Element, class... Args>
    T& AddChild(std::string name, Args&&... args) {
        auto child = std::make_unique<T>(std::move(name), std::forward<Args>(args)...);
        T& ref = *child;
        Adopt(std::move(child));
        return ref;
    }
    size_t childCount() const { return children_.size(); }
    Element* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    // The descendant at a path of names joined by '/', relative to this element; null if none.
    Element* Find(std::string_view path) const;
    // The path from the root's children down to this element, as Find on the root takes it.
    std::string Path() const;

    // Shown or hidden. A hidden element and all below it are neither drawn nor pressed.
    void SetActive(bool active);
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;

    const RectLayout& layout() const { return layout_; }
    void SetLayout(const RectLayout& layout);
    // The element's rect on the canvas, from the layouts of it and its ancestors.
    Rect WorldRect() const;

    // Rotation around the rect's centre, in degrees counter-clockwise.
    float rotation() const { return rotation_; }
    void SetRotation(float degrees);
    // The sum of the rotations of this element and all its ancestors.
    float AbsoluteRotation() const;
    // Sets the own rotation so that the absolute rotation becomes `degrees`.
    void SetAbsoluteRotation(float degrees);

    // Whether a press on this element's rect stops here (images and panels do, labels do not).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on);

    // Components placed on this element, owned by it.
    template <class C, class... Args>
    C& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, C>);
        auto component = std::make_unique<C>(std::forward<Args>(args)...);
        C& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class C>
    C* GetComponent() const {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<C*>(c.get())) return typed;
        return nullptr;
    }

    // One line for the tree dump: whether it is shown, its rect on the canvas (x,y,width,height),
    // then what it shows, after its path.
    virtual void Describe(std::ostream& out) const;
    // Writes the whole subtree, one element a line, each starting with its path (the root itself,
    // which has no path, is left out). Numbers have fixed decimals, so dumps compare as text.
    void Dump(std::ostream& out) const;

protected:
    // The root of a runtime's tree.
    Element(std::string name, Runtime& runtime);

    // Stores a visible property and marks the scene changed, only when the value differs.
    template <class T>
    bool AssignVisible(T& field, const T& value) {
        if (field == value) return false;
        field = value;
        MarkChanged();
        return true;
    }
    // Raises the scene revision of the runtime that holds this element.
    void MarkChanged() const;

    bool raycastTarget_ = false;

private:
    void Adopt(std::unique_ptr<Element> child);
    void Attach(std::unique_ptr<Component> component);

    std::string name_;
    Runtime* runtime_ = nullptr;  // set on a runtime's root only; the others find it through the root
    Element* parent_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectLayout layout_;
    float rotation_ = 0;
    bool active_ = true;
};

}  // namespace kv
