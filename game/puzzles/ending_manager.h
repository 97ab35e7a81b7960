#pragma once
#include "engine/audio.h"
#include "engine/core.h"

namespace lk {

/// The bad ending: swaps the live player, enemy and interface for a staged scene (which carries
/// its own camera and listener, so its sound is heard), and after `endingDuration` seconds of game
/// time hands over to the door's results screen. One per game scene, found by its class. A second
/// start while one runs is ignored. No frame work.
class EndingManager : public Behaviour {
    LK_BEHAVIOUR(EndingManager)
public:
    Ref<SceneObject> enemyScene;
    Ref<SceneObject> canvasScene;
    Ref<SceneObject> player;
    Ref<SceneObject> realEnemy;
    Ref<SceneObject> realCanvas;
    Asset<AudioClip> endingSound;
    float endingDuration = 6.3f;

    bool IsEndingStarted() const { return isEndingStarted_; }
    void StartEnding();

    void Reflect(FieldVisitor& v) override;

private:
    Sequence EndAfterDuration();
    bool isEndingStarted_ = false;
};

}  // namespace lk
