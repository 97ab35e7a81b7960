#pragma once
#include <array>

#include "engine/core.h"
#include "engine/physics.h"
#include "engine/render.h"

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

/// Feeds the two ends of world taps from the frame's touches: `onPress(touch, ray)` at each press
/// and `onRelease(touch, ray)` at each lift or cancel, with the camera's ray through the finger;
/// other phases are passed over. No allocation.
template <class OnPress, class OnRelease>
void ForEachTapEnd(const Input& input, const Camera& camera, OnPress onPress, OnRelease onRelease) {
    for (const Touch& touch : input.Touches()) {
        if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Ended &&
            touch.phase != TouchPhase::Cancelled)
            continue;
        const CameraRay view = camera.ScreenPointToRay(touch.position);
        const Ray ray{view.origin, view.direction};
        if (touch.phase == TouchPhase::Began)
            onPress(touch, ray);
        else
            onRelease(touch, ray);
    }
}

}  // namespace lk
