#pragma once
#include <array>

#include "engine/core.h"

namespace lk {

/// What each finger pressed on, for world taps that must begin and end on the same object. A
/// press replaces its finger's record and a lift or cancel removes it, so a stale press can never
/// complete a later tap. Holds as many fingers as a screen reports at once, in place: recording
/// never allocates. Owned by the behaviour that reads the taps.
class TouchRecords {
public:
    static constexpr int kCapacity = 10;

    /// Records `object` for the finger, replacing what it held; a null object only forgets it.
    void Set(int fingerId, SceneObject* object);
    /// The finger's object; null when none is recorded or the object is gone.
    SceneObject* Find(int fingerId) const;
    bool Has(int fingerId) const;
    void Remove(int fingerId);
    void Clear();
    int Count() const;

private:
    struct Record {
        int fingerId = -1;  // -1: free
        Ref<SceneObject> object;
    };
    std::array<Record, kCapacity> records_{};
};

}  // namespace lk
