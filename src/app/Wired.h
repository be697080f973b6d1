// The scene's one rule for wiring by path: what it needs and does not find is a mistake in the scene,
// thrown as std::invalid_argument naming the path.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "host/runtime/Element.h"

// The element of type T at `path` below `from`.
template <class T>
T& Wired(const kv::Element& from, std::string_view path) {
    if (auto* found = dynamic_cast<T*>(from.Find(path))) return *found;
    throw std::invalid_argument("scene wiring: no element of the needed type at '" + std::string(path) + "' below '" +
                                from.Path() + "'");
}

// The component of type C on the element at `path` below `from`.
template <class C>
C& WiredComponent(const kv::Element& from, std::string_view path) {
    if (C* component = Wired<kv::Element>(from, path).template GetComponent<C>()) return *component;
    throw std::invalid_argument("scene wiring: no component of the needed type on '" + std::string(path) + "'");
}
