/*
 * Gives a flying arrow a single reaction to the first solid thing it enters: it wounds the player
 * and disappears, or it sticks, fades and is destroyed. Awake gathers what the reactions need and
 * starts the expiry timer. hasCollided links the two: OnTriggerEnter sets it before reacting,
 * which shuts out further hits and makes the timer leave the arrow alone.
 */
#include "game/enemy/arrow.h"

#include <algorithm>

#include "game/items/layer_names.h"
#include "game/player/player_health.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(Arrow)

namespace {
constexpr float kStuckBeforeFading = 3;
constexpr float kFadeSeconds = 2;
}  // namespace

void Arrow::Reflect(FieldVisitor& v) {
    v.Editor("minDamage", minDamage);
    v.Editor("maxDamage", maxDamage);
    v.Editor("hitSound", hitSound);
    v.Editor("ignoreLayerMask", ignoreLayerMask);
    v.State("hasCollided", hasCollided);
    v.Editor("maxLifetime", maxLifetime);
}

void Arrow::Awake() {
    audioSource = GetComponent<AudioSource>();
    if (!audioSource) {
        audioSource = &Object().AddComponent<AudioSource>();
        audioSource->SetPlayOnAwake(false);
    }
    ignored_ = MaskFromLayerNames(GetWorld(), ignoreLayerMask, "Arrow", "ignoreLayerMask");
    Object().GetComponentsInChildren(renderers_, true);
    StartSequence(ExpireUnlessItStrikes());
}

// An arrow that flies out of the house through a window or a gap strikes nothing; it must not
// live on for the rest of the game.
Sequence Arrow::ExpireUnlessItStrikes() {
    co_await WaitSeconds(maxLifetime);
    if (!hasCollided)
        GetWorld().Destroy(Object());
}

// The layer test shifts the mask until the layer's bit is lowest: for layer 3, a mask of 8 becomes
// 1 and the contact is ignored.
void Arrow::OnTriggerEnter(Collider& other) {
    // Zones, other triggers and the ignored layers leave the arrow flying, its reaction unspent.
    if (hasCollided || other.isTrigger || (ignored_ >> other.Object().Layer()) & 1u)
        return;
    hasCollided = true;
    if (other.Object().CompareTag("Player")) {
        HitPlayer(other.Object());
        return;
    }
    PlaySound(hitSound);
    StartSequence(EmbedArrow());
}

void Arrow::HitPlayer(SceneObject& body) {
    PlayerHealth* health = body.GetComponent<PlayerHealth>();
    if (!health)
        return;  // nothing to wound: the arrow stays where it is
    health->TakeDamage(GetWorld().GetRandom().Range(minDamage, maxDamage));
    health->ShowWound();
    // Health is read after the damage, and a player already unconscious is not put through it
    // again.
    if (health->currentHealth <= 0 && !health->isUnconscious)
        health->HandleUnconsciousness();
    GetWorld().Destroy(Object());
}

Sequence Arrow::EmbedArrow() {
    // The body is stopped and made kinematic so that physics no longer carries the arrow away from
    // where it struck.
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
        body->isKinematic = true;
    }
    co_await WaitSeconds(kStuckBeforeFading);
    // The materials must blend before the loop lowers their alpha, or the fade would not show.
    for (MeshRenderer* r : renderers_)
        r->GetMaterial().SetTransparent(true);
    for (float elapsed = 0; elapsed < kFadeSeconds; elapsed += GetWorld().GetTime().deltaTime) {
        // After 1 of the 2 seconds alpha is 1 - 1 / 2 = 0.5.
        SetAlpha(std::clamp(1 - elapsed / kFadeSeconds, 0.0f, 1.0f));
        co_await NextFrame();
    }
    GetWorld().Destroy(Object());
}

void Arrow::SetAlpha(float alpha) {
    for (MeshRenderer* r : renderers_) {
        Color c = r->GetMaterial().MainColor();
        c.a = alpha;
        r->GetMaterial().SetColor("_Color", c);
    }
}

// Takes the clip by reference because the warning compares its address with that of hitSound to
// name the field; a copy would be reported as unknown.
void Arrow::PlaySound(const Asset<AudioClip>& clip) {
    if (!clip) {
        Log::Warning(std::string("No sound clip assigned to play: ") +
                     (&clip == &hitSound ? "hitSound" : "unknown"));
        return;
    }
    Log::Info("Playing sound: " + clip->Name());
    if (audioSource)
        audioSource->PlayOneShot(clip);
}

}  // namespace lk
