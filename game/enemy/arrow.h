#pragma once
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"
#include "engine/render.h"

namespace lk {

/// An arrow shot by an `ArrowTrap`, on a copy of the arrow template: a rigid body carrying a
/// trigger collider, since the player's body (a character controller) meets triggers only. Its
/// first contact with something solid outside `ignoreLayerMask` is its one reaction: the player
/// is wounded (50..69 health) and the arrow goes; anything else keeps it stuck where it struck,
/// fading from 3 s to 5 s after the hit and then gone. One that never strikes anything is gone
/// after `maxLifetime`. No frame work but the fade's, in timed sequences owned by this behaviour.
class Arrow : public Behaviour {
    LK_BEHAVIOUR(Arrow)
public:
    int minDamage = 50;
    int maxDamage = 70;  // never reached: the damage is drawn below it
    Asset<AudioClip> hitSound;
    Ref<AudioSource> audioSource;
    std::vector<std::string> ignoreLayerMask;
    bool hasCollided = false;
    float maxLifetime = 10;

    void PlaySound(const Asset<AudioClip>& clip);
    Sequence EmbedArrow();

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void HitPlayer(SceneObject& body);
    void SetAlpha(float alpha);
    Sequence ExpireUnlessItStrikes();

    LayerMask ignored_ = 0;
    std::vector<MeshRenderer*> renderers_;
};

}  // namespace lk
