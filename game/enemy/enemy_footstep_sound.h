#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"
#include "game/common/clip_list.h"

namespace lk {

class EnemyPatrol;

/// The enemy's footsteps, on the enemy object beside EnemyPatrol: while his agent moves it plays
/// a step for the floor under him every `walkCooldown` (every `runCooldown` while he chases),
/// both set by the stored game mode at creation, at `baseVolume` scaled down linearly with the
/// player's distance (silent from 10 units). Two steps in a row on one floor never use the same
/// clip (a one-clip list plays its clip). Its own audio source is added at creation. Clip lists
/// are paths of sound clips, loaded at creation. Per frame: one ray cast; no allocation.
class EnemyFootstepSound : public Behaviour {
    LK_BEHAVIOUR(EnemyFootstepSound)
public:
    std::vector<std::string> grassWalkSounds;  // "Grass" and every floor with another tag
    std::vector<std::string> woodWalkSounds;
    std::vector<std::string> stoneWalkSounds;
    float baseVolume = 1;  // a step's volume at the player's position
    float walkCooldown = 0.9f;
    float runCooldown = 0.4f;
    Ref<AudioSource> audioSource;
    Ref<EnemyPatrol> enemyPatrol;
    Ref<SceneObject> playerTransform;
    std::string currentSurfaceTag = "Grass";
    float lastFootstepTime = 0;
    int lastGrassIndex = -1, lastWoodIndex = -1, lastStoneIndex = -1;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    void CheckSurfaceTag();
    void HandleFootstepSound();
    void PlayFootstepSound();
    std::shared_ptr<AudioClip> GetSurfaceFootstepSound();
    /// A clip other than the one at `lastIndex`, drawn from `random`, which it then updates; null
    /// for an empty list.
    static std::shared_ptr<AudioClip> GetRandomFootstepSound(Random& random, const ClipList& sounds,
                                                             int& lastIndex);

private:
    ClipList grassClips_, woodClips_, stoneClips_;
    LayerMask floorMask_ = kAllLayers;
    RaycastHit hits_[4];
};

/// The step intervals of a game mode: walking and chasing, in seconds.
struct EnemyStepPace {
    float walkCooldown, runCooldown;
};
EnemyStepPace EnemyStepPaceForMode(int gameMode);

}  // namespace lk
