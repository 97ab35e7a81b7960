/*
 * Counts hits until the hatch opens; the last hit and the animator's opening state both end in
 * OnSwungOpen, which sets the flag that stops further counting.
 */
#include "game/puzzles/hatch.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(Hatch)

void Hatch::Reflect(FieldVisitor& v) {
    v.Editor("hatchAnimator", hatchAnimator);
    v.Editor("openSound", openSound);
    v.State("IsOpened", IsOpened);
    v.State("hitCount", hitCount);
    v.Editor("requiredHits", requiredHits);
}

void Hatch::Awake() {
    audioSource = &Object().AddComponent<AudioSource>();
    audioSource->SetPlayOnAwake(false);
    hatchCollider = GetComponent<Collider>();
}

void Hatch::RegisterHit() {
    if (IsOpened)
        return;
    ++hitCount;
    Log::Info(Format("Hatch hit {0} times.", hitCount));
    // With requiredHits at 3, hits 1 and 2 only count and the third opens; a value of 0 or less
    // opens at the first hit.
    if (hitCount >= requiredHits)
        OpenHatch();
}

void Hatch::OpenHatch() {
    if (hatchAnimator)
        hatchAnimator->SetTrigger("Open");
    if (openSound)
        audioSource->PlayOneShot(openSound);
    OnSwungOpen();
}

void Hatch::OnSwungOpen() {
    if (hatchCollider)
        hatchCollider->SetEnabled(false);
    // After the last nail this runs again when the triggered animation enters its state; the flag
    // keeps the log to one line.
    if (IsOpened)
        return;
    IsOpened = true;
    Log::Info("Hatch opened successfully.");
}

}  // namespace lk
