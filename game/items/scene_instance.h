#pragma once
#include "engine/core.h"

namespace lk {

/// Makes `self` the scene's one `instance` of its class, at its creation. A later copy destroys
/// its own object instead and returns false, so the caller stops there.
template <class T>
bool ClaimInstance(Ref<T>& instance, T& self) {
    if (instance && instance.Get() != &self) {
        self.GetWorld().Destroy(self.Object());
        return false;
    }
    instance = &self;
    return true;
}

}  // namespace lk
