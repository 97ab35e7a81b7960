// The fuse of a stick of dynamite: lit in the hand, put out when it leaves the hand, faded out
// after a throw, and the wind-up pose while the throw button is held.
#include <algorithm>

#include "game/items/pickup_item.h"

namespace lk {

namespace {
constexpr float kSparkDelay = 0.15f;  // the spark follows the igniting animation's strike
constexpr float kFadeSeconds = 2;
}  // namespace

void PickupItem::IgniteDynamite() {
    if (!animator)
        return;
    animator->SetTrigger("Ignite");
    StartSequence(LightFuse());
}

Sequence PickupItem::LightFuse() {
    co_await WaitSeconds(kSparkDelay);
    // Dynamite put back into the inventory meanwhile lies inactive: nothing to hear or see.
    if (audioSource && audioSource->IsActiveAndEnabled()) {
        if (sparkSound)
            audioSource->PlayOneShot(sparkSound);
        if (fireSound) {
            audioSource->SetClip(fireSound);
            audioSource->SetLoop(true);
            audioSource->Play();
        }
    }
    for (const Ref<SceneObject>& effect : {fireParticles, sparkParticles, smokeParticles})
        if (effect)
            effect->SetActive(true);
}

void PickupItem::StopParticlesAndSound(bool immediate) {
    for (const Ref<SceneObject>& effect : {fireParticles, sparkParticles, smokeParticles})
        if (effect)
            effect->SetActive(false);
    if (immediate && IsRunning(fuseFade_)) {
        StopSequence(fuseFade_);
        audioSource->SetVolume(fuseVolume_);
    }
    if (!IsPlayingFireSound())
        return;
    if (immediate)
        audioSource->Stop();
    else if (!IsRunning(fuseFade_))
        fuseFade_ = StartSequence(FadeOutFireSound());
}

bool PickupItem::IsPlayingFireSound() const {
    return audioSource && fireSound && audioSource->IsPlaying() && audioSource->Clip() == fireSound.get();
}

Sequence PickupItem::FadeOutFireSound() {
    fuseVolume_ = audioSource->Volume();
    for (float elapsed = 0; elapsed < kFadeSeconds; elapsed += GetWorld().GetTime().deltaTime) {
        audioSource->SetVolume(fuseVolume_ * (1 - elapsed / kFadeSeconds));
        co_await NextFrame();
    }
    audioSource->Stop();
    audioSource->SetVolume(fuseVolume_);
    audioSource->SetLoop(false);
}

void PickupItem::InitializeDynamite() {
    if (isDynamite)
        StopParticlesAndSound(true);
}

void PickupItem::UpdateDynamitePositionAndRotation(float holdTime, float maxHoldTime) {
    if (!isDynamite)
        return;
    const float t = maxHoldTime > 0 ? std::clamp(holdTime / maxHoldTime, 0.0f, 1.0f) : 1.0f;
    handPositionOffset += (throwPositionOffset - handPositionOffset) * t;
    handRotationEuler += (throwRotationEuler - handRotationEuler) * t;
}

}  // namespace lk
