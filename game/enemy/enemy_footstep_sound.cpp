/*
 * Probes the floor below the enemy each frame, then plays a step clip for it once his agent is
 * moving and the step interval has run out. The probe comes first in Update, so a step uses the
 * tag found in the same frame. The surface tag, the time of the last step and one last-clip index
 * per floor carry over between frames. Awake supplies the audio source, the clip lists and the
 * mode's intervals that the rest depends on.
 */
#include "game/enemy/enemy_footstep_sound.h"

#include <algorithm>

#include "game/common/game_mode.h"
#include "game/common/random_draw.h"
#include "game/common/tags.h"
#include "game/enemy/enemy_patrol.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(EnemyFootstepSound)

namespace {

constexpr float kFloorRayLength = 3;
// The ray starts this far above his feet: the agent holds him on the navigation mesh, which may
// lie a little inside the floor, and a ray starting inside the floor would pass through it.
constexpr float kFloorRayLift = 0.3f;
// Compared with the squared length of the velocity, which spares a square root: 0.1 stands for a
// speed of about 0.32.
constexpr float kMovingSpeedSquared = 0.1f;
constexpr float kSilentDistance = 10;  // no step is heard this far from him

}  // namespace

// Takes a plain int, so a value outside the enum is possible. It gets 0.9 and 0.4, the same
// figures the behaviour's fields start with.
EnemyStepPace EnemyStepPaceForMode(int gameMode) {
    switch (gameMode) {
        case int(GameMode::Practice):
            return {.walkCooldown = 0.7f, .runCooldown = 0.5f};
        case int(GameMode::Easy):
            return {.walkCooldown = 1.2f, .runCooldown = 0.6f};
        case int(GameMode::Classic):
            return {.walkCooldown = 1.0f, .runCooldown = 0.4f};
        case int(GameMode::High):
            return {.walkCooldown = 0.8f, .runCooldown = 0.4f};
        case int(GameMode::Hard):
            return {.walkCooldown = 0.6f, .runCooldown = 0.2f};
        default:
            return {.walkCooldown = 0.9f, .runCooldown = 0.4f};
    }
}

void EnemyFootstepSound::Reflect(FieldVisitor& v) {
    v.Editor("grassWalkSounds", grassWalkSounds);
    v.Editor("woodWalkSounds", woodWalkSounds);
    v.Editor("stoneWalkSounds", stoneWalkSounds);
    v.Editor("baseVolume", baseVolume);
    v.State("walkCooldown", walkCooldown);
    v.State("runCooldown", runCooldown);
    v.State("audioSource", audioSource);
    v.State("enemyPatrol", enemyPatrol);
    v.State("playerTransform", playerTransform);
    v.State("currentSurfaceTag", currentSurfaceTag);
    v.State("lastFootstepTime", lastFootstepTime);
    v.State("lastGrassIndex", lastGrassIndex);
    v.State("lastWoodIndex", lastWoodIndex);
    v.State("lastStoneIndex", lastStoneIndex);
}

void EnemyFootstepSound::Awake() {
    // A source of its own is needed because every step sets the source's volume, which would
    // otherwise change the level of other sounds sharing it.
    AudioSource& source = Object().AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    // Heard from where he walks, so the ears (and the captions' arcs) tell his side; the roll-off
    // is held at 1 (minimum and maximum alike), since a step's volume is already its distance's.
    source.SetSpatialBlend(1);
    source.SetMaxDistance(kSilentDistance);
    source.SetMinDistance(kSilentDistance);
    audioSource = &source;
    enemyPatrol = GetComponent<EnemyPatrol>();
    playerTransform = GetWorld().FindWithTag(tags::kPlayer);
    if (!enemyPatrol)
        Log::Warning("EnemyFootstepSound: no EnemyPatrol on '" + Object().Path() + "'; he makes no steps.");
    if (!playerTransform)
        Log::Warning("EnemyFootstepSound: no object tagged \"Player\"; his steps are not heard.");
    // The mode's pace replaces whatever the two cooldown fields held before.
    const EnemyStepPace pace = EnemyStepPaceForMode(int(GetStoredGameMode(GetWorld().Preferences())));
    walkCooldown = pace.walkCooldown;
    runCooldown = pace.runCooldown;
    const std::string owner = "EnemyFootstepSound on '" + Object().Path() + "'";
    grassClips_ = LoadClipList(GetWorld(), grassWalkSounds, owner);
    woodClips_ = LoadClipList(GetWorld(), woodWalkSounds, owner);
    stoneClips_ = LoadClipList(GetWorld(), stoneWalkSounds, owner);
    const int ignored = GetWorld().Layers().NameToLayer("IgnoreRaycast");
    // Shifting by a negative layer number would be undefined, so with no such layer the mask keeps
    // all layers.
    if (ignored >= 0)
        floorMask_ &= ~(LayerMask(1) << ignored);
}

void EnemyFootstepSound::Update() {
    CheckSurfaceTag();
    HandleFootstepSound();
}

void EnemyFootstepSound::CheckSurfaceTag() {
    const Ray down{Object().Position() + Vec3(0, kFloorRayLift, 0), -kUp};
    // The lift is added to the length as well, so the ray still reaches 3 units below his feet:
    // 3.3 in all from its raised start.
    const int count =
        GetWorld().GetService<Physics>().RaycastAll(down, kFloorRayLength + kFloorRayLift, hits_, floorMask_);
    // His own colliders and triggers are passed over, and the first hit left gives the tag. If
    // none is left, the earlier tag stands and his steps keep the sound of the last floor found.
    for (int i = 0; i < count; ++i)
        if (!hits_[i].object->IsChildOf(Object()) && !hits_[i].collider->isTrigger) {
            currentSurfaceTag = hits_[i].object->Tag();
            return;
        }
}

void EnemyFootstepSound::HandleFootstepSound() {
    if (!enemyPatrol || !enemyPatrol->agent)
        return;
    const Vec3 velocity = enemyPatrol->agent->Velocity();
    if (glm::dot(velocity, velocity) <= kMovingSpeedSquared)
        return;
    // The interval is chosen afresh each frame, so a chase shortens a wait already under way. In
    // Classic, after a step at 10.0 the next walking step is due at 11.0; if he starts to chase at
    // 10.5, the 0.4 has already passed and he steps at once.
    const float interval = enemyPatrol->isChasing ? runCooldown : walkCooldown;
    const float now = float(GetWorld().GetTime().time);
    if (now < lastFootstepTime + interval)
        return;
    PlayFootstepSound();
    // Set even when no clip could be played, so an empty list is tried again only after a full
    // interval, not every frame.
    lastFootstepTime = now;
}

void EnemyFootstepSound::PlayFootstepSound() {
    const std::shared_ptr<AudioClip> clip = GetSurfaceFootstepSound();
    if (!clip || !audioSource || !playerTransform)
        return;
    const float distance = glm::distance(Object().Position(), playerTransform->Position());
    // With baseVolume 0.5, a player 4 units away hears (1 - 0.4) * 0.5 = 0.3; at 12 units the
    // product is negative and is clamped to 0. baseVolume must not be negative, or the clamp's
    // bounds would be reversed.
    audioSource->SetVolume(std::clamp((1 - distance / kSilentDistance) * baseVolume, 0.0f, baseVolume));
    audioSource->PlayOneShot(clip);
}

std::shared_ptr<AudioClip> EnemyFootstepSound::GetSurfaceFootstepSound() {
    // Each floor remembers its own last clip, so crossing from wood to stone and back still avoids
    // repeating the last wood clip.
    if (currentSurfaceTag == tags::kWood)
        return GetRandomFootstepSound(GetWorld().GetRandom(), woodClips_, lastWoodIndex);
    if (currentSurfaceTag == tags::kStone)
        return GetRandomFootstepSound(GetWorld().GetRandom(), stoneClips_, lastStoneIndex);
    return GetRandomFootstepSound(GetWorld().GetRandom(), grassClips_, lastGrassIndex);
}

std::shared_ptr<AudioClip> EnemyFootstepSound::GetRandomFootstepSound(Random& random, const ClipList& sounds,
                                                                      int& lastIndex) {
    const int index = DrawOtherIndex(random, int(sounds.size()), lastIndex);
    // A negative index means there was nothing to draw; lastIndex is then left as it was.
    if (index < 0)
        return nullptr;
    lastIndex = index;
    return sounds[size_t(index)];
}

}  // namespace lk
