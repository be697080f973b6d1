// Setting a visible property: stores the value and marks the scene changed only when it differs.
#pragma once

#include "host/Runtime.h"

namespace kv {

template <class T>
bool AssignVisible(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    Runtime::MarkSceneChanged();
    return true;
}

}  // namespace kv
