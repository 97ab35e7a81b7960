#pragma once
#include "engine/audio.h"
#include "engine/core.h"

namespace lk {

/// The good ending: the staged scene beyond the escape door replaces the live enemy and
/// interface, the player stands still (movement and footsteps off, the body kept), and after
/// `endingDuration` seconds of game time the door's results screen follows. Repeated starts are
/// ignored, since the door asks every frame the player stands at it. One per game scene, found by
/// its class. No frame work.
class GoodEndingManager : public Behaviour {
    LK_BEHAVIOUR(GoodEndingManager)
public:
    Ref<SceneObject> goodEndingScene;
    Ref<SceneObject> goodEndingCanvas;
    Ref<SceneObject> player;
    Ref<SceneObject> realEnemy;
    Ref<SceneObject> realCanvas;
    Asset<AudioClip> goodEndingSound;
    float endingDuration = 6.3f;
    bool isEndingStarted = false;

    void StartGoodEnding();

    void Reflect(FieldVisitor& v) override;

private:
    Sequence EndAfterDuration();
};

}  // namespace lk
