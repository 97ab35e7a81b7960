#pragma once
#include <string>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"

namespace lk {

/// One switch of the kitchen panel, on the switch's object beside its collider, Animator and
/// AudioSource. A flip turns it on or off with its state animation, its click and its small lamp
/// (green on, red off), then has the panel's manager judge the panel. Flips are ignored once the
/// panel is solved or while it is blocked. No frame work.
class Switch : public Behaviour {
    LK_BEHAVIOUR(Switch)
public:
    int index = 0;                  // its number: its place in the manager's list
    Ref<SceneObject> indicator;     // the small lamp: a renderer on this object
    std::string switchOnAnimation;  // states of the switch's animation controller
    std::string switchOffAnimation;
    Asset<AudioClip> switchOnSound;
    Asset<AudioClip> switchOffSound;
    Ref<Animator> animator;
    Ref<AudioSource> audioSource;
    bool isOn = false;

    void Toggle();
    /// Turns the switch off without a sound or a judgement: the panel's state at a game's start.
    void SetOffQuietly();
    bool IsOn() const { return isOn; }
    void ChangeIndicatorColor(Color color);

    void Reflect(FieldVisitor& v) override;
    void Start() override;

private:
    void PlayAnimation(const std::string& state);
    void PlaySound(const Asset<AudioClip>& clip);
};

}  // namespace lk
