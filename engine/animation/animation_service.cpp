// The animation phase: every Animator steps, then clip events go out, then state hooks run.
#include <algorithm>

#include "engine/animation.h"

namespace lk {

Animation::Animation(World& world) : world_(world) {
    world.AddPhaseHook(Phase::Animation, [this](float deltaTime) { Step(deltaTime); });
}

void Animation::Register(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void Animation::Unregister(Animator& animator) {
    std::erase(animators_, &animator);
}

void Animation::Step(float deltaTime) {
    // Pointers stay valid for the whole phase: objects are only freed at the end of the frame.
    stepping_.assign(animators_.begin(), animators_.end());
    const float unscaled = world_.GetTime().unscaledDeltaTime;
    for (Animator* a : stepping_)
        if (a->IsActiveAndEnabled())
            a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : deltaTime);
    for (Animator* a : stepping_)
        a->DispatchEvents();
    for (Animator* a : stepping_)
        a->DispatchHooks();
}

}  // namespace lk
