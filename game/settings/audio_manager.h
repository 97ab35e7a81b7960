#pragma once
#include "engine/core.h"

namespace lk {

/// The holder of the general volume: the engine's master volume, which scales every sound of
/// the application. One per application, on an object that survives scene loads; a later copy
/// destroys its own object at creation. It applies the stored "Volume" as it is created, so a
/// stored 0 is silent from the first frame, not only once a volume slider has run. No frame work.
class AudioManager : public Behaviour {
    LK_BEHAVIOUR(AudioManager)
public:
    static inline Ref<AudioManager> Instance;

    void SetVolume(float volume);
    float GetVolume() const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lk
