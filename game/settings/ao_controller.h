#pragma once
#include "engine/core.h"
#include "engine/render.h"

namespace lk {

/// Ambient occlusion by the stored quality, on the camera's object with the post-processing:
/// at its start the effect is on for Ultra and High and off for Standard. Decided once per
/// scene; later changes apply in the next scene. No frame work.
class AOController : public Behaviour {
    LK_BEHAVIOUR(AOController)
public:
    Ref<PostProcess> aoComponent;

    void Reflect(FieldVisitor& v) override;
    void Start() override;
};

}  // namespace lk
