/*
 * Plays footsteps at a pace set by how the player moves and with clips chosen by the floor. Each
 * frame CheckSurface refreshes the floor tag, StepInterval turns the movement state into a waiting
 * time, and PlayFootstep runs once that time has passed since the last step. SoundsFor ties each
 * floor's clips, volume, pan and last drawn index together, so the rest of the code need not know
 * which floor it is. Awake must run first, as it loads the clips and adds the audio source.
 */
#include "game/player/footstep_sound.h"

#include <algorithm>

#include "game/common/clip_list.h"
#include "game/common/random_draw.h"
#include "game/common/tags.h"
#include "game/player/player_movement.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(FootstepSound)

namespace {

constexpr float kFloorRayLength = 3;
constexpr float kSlowestWalkFactor = 3;  // the slowest walk steps this many times slower

}  // namespace

void FootstepSound::Reflect(FieldVisitor& v) {
    v.Editor("grassWalkSounds", grassWalkSounds);
    v.Editor("woodWalkSounds", woodWalkSounds);
    v.Editor("stoneWalkSounds", stoneWalkSounds);
    v.Editor("grassVolume", grassVolume);
    v.Editor("woodVolume", woodVolume);
    v.Editor("stoneVolume", stoneVolume);
    v.Editor("grassPan", grassPan);
    v.Editor("woodPan", woodPan);
    v.Editor("stonePan", stonePan);
    v.State("lastGrassIndex", lastGrassIndex);
    v.State("lastWoodIndex", lastWoodIndex);
    v.State("lastStoneIndex", lastStoneIndex);
    v.Editor("walkCooldown", walkCooldown);
    v.Editor("runCooldown", runCooldown);
    v.Editor("squatCooldown", squatCooldown);
    v.State("audioSource", audioSource);
    v.State("playerMovement", playerMovement);
    v.State("currentSurfaceTag", currentSurfaceTag);
    v.State("lastFootstepTime", lastFootstepTime);
    v.Editor("minSpeed", minSpeed);
    v.Editor("maxSpeed", maxSpeed);
}

void FootstepSound::Awake() {
    playerMovement = GetComponent<PlayerMovement>();
    const std::string owner = Format("FootstepSound on '{0}'", Object().Path());
    grassClips_ = LoadClipList(GetWorld(), grassWalkSounds, owner);
    woodClips_ = LoadClipList(GetWorld(), woodWalkSounds, owner);
    stoneClips_ = LoadClipList(GetWorld(), stoneWalkSounds, owner);
    // The default ray layers: everything except IgnoreRaycast.
    const int ignored = GetWorld().Layers().NameToLayer("IgnoreRaycast");
    // A negative index means the project has no such layer, and shifting by it would be undefined.
    // Layer 2, for example, clears the bit with value 4.
    if (ignored >= 0)
        floorMask_ &= ~(LayerMask(1) << ignored);
    AudioSource& source = Object().AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    audioSource = &source;
}

void FootstepSound::Update() {
    CheckSurface();
    float interval = 0;
    if (!StepInterval(interval))
        return;
    const float now = float(GetWorld().GetTime().time);
    // The interval is worked out anew each frame, so breaking into a run shortens a wait already
    // under way. After a step at 10.0 s, running at 0.3 allows the next at 10.3 s; after a longer
    // rest the first step sounds at once.
    if (now < lastFootstepTime + interval)
        return;
    PlayFootstep();
    // Set even when no clip was played, so an empty list is tried again only after a full
    // interval.
    lastFootstepTime = now;
}

void FootstepSound::CheckSurface() {
    const Ray down{Object().Position(), -kUp};
    // At most four hits fit the buffer. If none belongs to another object, as in a high jump, the
    // last known tag stays in use.
    const int count = GetWorld().GetService<Physics>().RaycastAll(down, kFloorRayLength, hits_, floorMask_);
    // The body's own capsule is no floor.
    for (int i = 0; i < count; ++i)
        if (!hits_[i].object->IsChildOf(Object())) {
            currentSurfaceTag = hits_[i].object->Tag();
            return;
        }
}

bool FootstepSound::StepInterval(float& outInterval) const {
    const PlayerMovement* movement = playerMovement.Get();
    if (!movement || !(movement->isRunning || movement->isWalking))
        return false;
    // The squat zone is tested first, so its interval applies even while isRunning is set.
    if (movement->inSquatZone)
        outInterval = squatCooldown;
    else
        outInterval = movement->isRunning ? runCooldown : CalculateWalkCooldown();
    return true;
}

float FootstepSound::CalculateWalkCooldown() const {
    const float speed = playerMovement ? playerMovement->GetCurrentSpeed() : 0;
    // With the defaults, speed 1.305 lies halfway, so t is 0.5 and the interval 0.5 + 1.0 * 0.5 =
    // 1 s. The clamp holds slower and faster speeds to 1.5 s and 0.5 s. maxSpeed must stay above
    // minSpeed, or the division breaks down.
    const float t = std::clamp((speed - minSpeed) / (maxSpeed - minSpeed), 0.0f, 1.0f);
    return walkCooldown + (kSlowestWalkFactor * walkCooldown - walkCooldown) * (1 - t);
}

// Returns pointers into this object, so the draw writes its index back to the right floor's
// memory.
FootstepSound::FloorSounds FootstepSound::SoundsFor(std::string_view tag) {
    if (tag == tags::kWood)
        return {&woodClips_, &lastWoodIndex, woodVolume, woodPan};
    if (tag == tags::kStone)
        return {&stoneClips_, &lastStoneIndex, stoneVolume, stonePan};
    return {&grassClips_, &lastGrassIndex, grassVolume, grassPan};
}

void FootstepSound::PlayFootstep() {
    const FloorSounds floor = SoundsFor(currentSurfaceTag);
    const std::shared_ptr<AudioClip> clip = GetRandomFootstepSound(*floor.clips, *floor.lastIndex);
    if (!clip || !audioSource)
        return;
    // One source serves every floor, so volume and pan are set again before each step.
    audioSource->SetVolume(floor.volume);
    audioSource->SetPanStereo(floor.pan);
    audioSource->PlayOneShot(clip);
}

std::shared_ptr<AudioClip> FootstepSound::GetRandomFootstepSound(const ClipList& sounds,
                                                                 int& lastIndex) const {
    const int index = DrawOtherIndex(GetWorld().GetRandom(), int(sounds.size()), lastIndex);
    // A negative draw means there is nothing to play; lastIndex is left as it was.
    if (index < 0)
        return nullptr;
    lastIndex = index;
    return sounds[size_t(index)];
}

void FootstepSound::PauseFootsteps() {
    if (audioSource)
        audioSource->Stop();
    SetEnabled(false);
}

}  // namespace lk
