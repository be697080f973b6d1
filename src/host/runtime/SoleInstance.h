// The one instance of a scene component that other components reach directly.
#pragma once

namespace kv {

// T derives from SoleInstance<T> and calls Claim() when it wakes; T::instance is then that
// component until it is destroyed (or a fresh world clears it), whichever comes first.
template <class T>
class SoleInstance {
public:
    static inline T* instance = nullptr;

protected:
    SoleInstance() = default;
    ~SoleInstance() {
        if (claimed_ && instance == claimed_) instance = nullptr;
    }
    void Claim(T* self) {
        instance = self;
        claimed_ = self;
    }

private:
    T* claimed_ = nullptr;
};

}  // namespace kv
