// A component that hears events of the bus while it is active, from one list of its handlers.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/GameEvent.h"
#include "host/runtime/Component.h"

// A component lists each of its handlers once, in its constructor:
//
//   Foo::Foo() { Listen(GameEvents::gameStateChanged, &Foo::OnGameStateChanged); }
//   void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
//
// Every listed handler is added to its event when the component becomes active (OnEnable, in the
// order listed, which is the order the event runs them in) and removed when it becomes inactive
// (OnDisable) or is destroyed, so an inactive or destroyed component hears nothing and no handler
// outlives the component. Activity is the enabled flag, not visibility: a component on a hidden
// screen still hears. A handler's parameter type is exactly the event's argument type.
class ListeningComponent : public kv::Component {
public:
    ~ListeningComponent() override;

    // Adds every listed handler not yet added whose condition holds.
    void OnEnable() final;
    // Removes every handler added.
    void OnDisable() final;

protected:
    template <class C, class... T>
    void Listen(GameEvent<T...>& event, void (C::*handler)(std::type_identity_t<T>...)) {
        ListenIf(nullptr, event, handler);
    }
    // A handler added only if the condition holds when the component becomes active.
    template <class C, class... T>
    void ListenIf(std::function<bool()> condition, GameEvent<T...>& event,
                  void (C::*handler)(std::type_identity_t<T>...)) {
        C* self = static_cast<C*>(this);
        listeners_.push_back({std::move(condition), [&event, self, handler] { event.AddListener(self, handler); },
                              [&event, self, handler] { event.RemoveListener(self, handler); }});
    }

private:
    struct Listener {
        std::function<bool()> condition;  // empty: always
        std::function<void()> add;
        std::function<void()> remove;
        bool added = false;
    };

    std::vector<Listener> listeners_;
};
