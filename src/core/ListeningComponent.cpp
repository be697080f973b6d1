// Adding and removing a component's listed handlers as it becomes active and inactive.
#include "core/ListeningComponent.h"

ListeningComponent::~ListeningComponent() { OnDisable(); }

void ListeningComponent::OnEnable() {
    for (Listener& listener : listeners_) {
        if (listener.added || (listener.condition && !listener.condition())) continue;
        listener.add();
        listener.added = true;
    }
}

void ListeningComponent::OnDisable() {
    for (Listener& listener : listeners_) {
        if (!listener.added) continue;
        listener.remove();
        listener.added = false;
    }
}
