#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"
#include "game/common/clip_list.h"

namespace lk {

class PlayerMovement;

/// The player's footsteps, on the player body beside PlayerMovement. Each frame it reads the tag
/// of the floor under the body (one downward ray) and, while the body walks, sprints or squats,
/// plays a random step for that floor once the interval has passed: two steps in a row on one
/// floor never use the same clip. Its own audio source is added at creation. Clip lists are paths
/// of sound clips (a recipe's takes as "sounds/x.yaml#N"), loaded when it is created; a path that
/// does not load is logged and left out. Per frame: one ray cast; no allocation.
class FootstepSound : public Behaviour {
    LK_BEHAVIOUR(FootstepSound)
public:
    std::vector<std::string> grassWalkSounds;  // "Grass" and every floor with another tag
    std::vector<std::string> woodWalkSounds;
    std::vector<std::string> stoneWalkSounds;
    float grassVolume = 1, woodVolume = 1, stoneVolume = 1;
    float grassPan = 0, woodPan = 0, stonePan = 0.5f;
    int lastGrassIndex = -1, lastWoodIndex = -1, lastStoneIndex = -1;
    float walkCooldown = 0.5f;  // seconds between steps at full walking speed
    float runCooldown = 0.3f;   // while sprinting
    float squatCooldown = 2;    // in a squat zone
    Ref<AudioSource> audioSource;
    Ref<PlayerMovement> playerMovement;
    std::string currentSurfaceTag = "Grass";
    float lastFootstepTime = 0;
    float minSpeed = 0.01f;  // walking speed of the longest interval
    float maxSpeed = 2.6f;   // walking speed of the shortest

    void Reflect(FieldVisitor& visitor) override;
    void Awake() override;
    void Update() override;

    /// Silences the steps at once and switches the behaviour off.
    void PauseFootsteps();
    void ResumeFootsteps() { SetEnabled(true); }
    /// From 3 × walkCooldown at minSpeed down to walkCooldown at maxSpeed and above.
    float CalculateWalkCooldown() const;
    /// A clip other than the one at `lastIndex`, which it then updates; null for an empty list.
    /// A one-clip list plays its clip every time.
    std::shared_ptr<AudioClip> GetRandomFootstepSound(const std::vector<std::shared_ptr<AudioClip>>& sounds,
                                                      int& lastIndex) const;

private:
    struct FloorSounds {
        const ClipList* clips;
        int* lastIndex;
        float volume, pan;
    };
    FloorSounds SoundsFor(std::string_view tag);
    void CheckSurface();
    bool StepInterval(float& outInterval) const;
    void PlayFootstep();

    ClipList grassClips_, woodClips_, stoneClips_;
    LayerMask floorMask_ = kAllLayers;
    RaycastHit hits_[4];
};

}  // namespace lk
