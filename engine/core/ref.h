#pragma once
#include <type_traits>

#include "engine/core/handle.h"

namespace lk {

class SceneObject;
class Behaviour;

/// A weak reference to a scene object or a behaviour. Reads as empty once the target is destroyed
/// (from the moment the destroy is requested), also across scene loads and after its world is gone.
template <class T>
class Ref {
public:
    using RefTarget = T;
    Ref() = default;
    Ref(T* target);  // NOLINT: a raw pointer converts implicitly, as a field assignment would
    template <class U>
    Ref(const Ref<U>& other) : handle_(other.GetHandle()) {
        static_assert(std::is_base_of_v<T, U>);
    }

    T* Get() const;
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    Handle GetHandle() const { return handle_; }
    Handle& MutableHandle() { return handle_; }
    void Reset() { handle_ = {}; }

private:
    Handle handle_;
};

}  // namespace lk
