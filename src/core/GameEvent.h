// An event holder of the bus: an ordered list of (object, method) handlers, raised synchronously.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

// GameEvent<> carries no argument; GameEvent<T> hands one T to every handler.
//
// A handler is a member function of a receiving object; two handlers are equal when both the
// object and the method are equal, so a component can remove the handler it added without
// keeping it. Invoke runs the handlers that were there when the raise began, in the order they
// were added; handlers added or removed meanwhile take effect from the next raise. Nothing is
// caught: an exception from a handler reaches the raiser and skips the handlers after it.
template <class... T>
class GameEvent {
    static_assert(sizeof...(T) <= 1, "an event carries at most one argument");

public:
    // Appends the handler; a handler added twice runs twice per raise.
    template <class C, class M>
        requires std::is_base_of_v<M, C>
    void AddListener(C* object, void (M::*method)(T...)) {
        handlers_.push_back(std::make_shared<const Member<M>>(static_cast<M*>(object), method));
    }

    // Removes the last occurrence of an equal handler; does nothing if there is none.
    template <class C, class M>
        requires std::is_base_of_v<M, C>
    void RemoveListener(C* object, void (M::*method)(T...)) {
        const Member<M> wanted(static_cast<M*>(object), method);
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if ((*it)->Equals(wanted)) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }

    void Invoke(T... args) const {
        const auto snapshot = handlers_;
        for (const auto& handler : snapshot) handler->Call(args...);
    }

    size_t ListenerCount() const { return handlers_.size(); }
    // Drops every handler (a fresh test world).
    void Clear() { handlers_.clear(); }

private:
    struct Handler {
        virtual ~Handler() = default;
        virtual void Call(T... args) const = 0;
        virtual bool Equals(const Handler& other) const = 0;
    };

    template <class M>
    struct Member final : Handler {
        Member(M* o, void (M::*m)(T...)) : object(o), method(m) {}
        void Call(T... args) const override { (object->*method)(args...); }
        bool Equals(const Handler& other) const override {
            const auto* same = dynamic_cast<const Member*>(&other);
            return same && same->object == object && same->method == method;
        }
        M* object;
        void (M::*method)(T...);
    };

    // Shared so that a raise under way keeps calling a handler removed during it.
    std::vector<std::shared_ptr<const Handler>> handlers_;
};
