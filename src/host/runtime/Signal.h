// A list of callbacks that a control calls on a user action (a click, a change, an end of edit).
#pragma once

#include <functional>
#include <vector>

namespace kv {

template <class... Args>
class Signal {
public:
    void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& listener : snapshot) listener(args...);
    }
    size_t size() const { return listeners_.size(); }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace kv
