// A thrown stick of dynamite: it lands, bursts 2.5 s after the throw wherever it lies, shakes the
// camera, wounds the player and stuns the enemy within its radius, and is gone 1.5 s later. On its
// way it stops at door volumes rather than fly through them.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render.h"
#include "game/enemy/enemy_patrol.h"
#include "game/items/camera_shake.h"
#include "game/items/door_trigger_handler.h"
#include "game/items/pickup_item.h"
#include "game/player/player_health.h"

namespace lk {

namespace {
constexpr float kLandingAfter = 0.5f;  // the thud: it does not wait for an actual contact
constexpr float kFuseAfterLanding = 2;
constexpr float kDebrisSeconds = 1.5f;  // the blast's fireball and smoke play out before it goes
constexpr float kShakeSeconds = 0.5f;
constexpr float kShakeMagnitude = 0.5f;
constexpr float kShareOfMaxHealth = 0.7f;
constexpr size_t kMostColliders = 128;  // a blast in the house touches a few dozen at most

Sequence DestroyAfter(World& world, Ref<SceneObject> object, float seconds) {
    co_await WaitSeconds(seconds);
    if (object)
        world.Destroy(*object);
}
}  // namespace

Sequence PickupItem::LandAndExplode() {
    co_await WaitSeconds(kLandingAfter);
    if (hitGroundSound && audioSource)
        audioSource->PlayOneShot(hitGroundSound);
    co_await WaitSeconds(kFuseAfterLanding);
    Explode();
    co_await WaitSeconds(kDebrisSeconds);
    GetWorld().Destroy(Object());
}

void PickupItem::Explode() {
    const Vec3 centre = Object().Position();
    if (explosionParticles)
        explosionParticles->SetActive(true);
    PlayExplosionSound();
    if (Camera* camera = Camera::Main(GetWorld()))
        if (CameraShake* shake = camera->Object().GetComponent<CameraShake>())
            shake->Shake(kShakeSeconds, kShakeMagnitude);
    isExploded = true;
    ++explosivesDetonated;
    for (const Ref<SceneObject>& gone :
         {objectToDisableOnExplosion, fireParticles, sparkParticles, smokeParticles})
        if (gone)
            gone->SetActive(false);
    SetEnabled(false);
    StrikeWithinBlast(centre);
}

// Heard from far off: fully positional with a linear fall, on an object of its own that outlives
// the stick for as long as the sound lasts.
void PickupItem::PlayExplosionSound() {
    if (!explosionSound)
        return;
    SceneObject& carrier = GetWorld().CreateObject("ExplosionSound");
    carrier.SetPosition(Object().Position());
    AudioSource& source = carrier.AddComponent<AudioSource>();
    source.SetClip(explosionSound);
    source.SetMinDistance(explosionSoundMinDistance);
    source.SetMaxDistance(explosionSoundMaxDistance);
    source.SetRolloffMode(AudioRolloffMode::Linear);
    source.SetSpatialBlend(1);
    source.Play();
    source.StartSequence(DestroyAfter(GetWorld(), &carrier, explosionSound->Length()));
}

// Each body is struck once, however many of its colliders reach into the sphere.
void PickupItem::StrikeWithinBlast(Vec3 centre) {
    std::array<Collider*, kMostColliders> found{};
    const int count = GetWorld().GetService<Physics>().OverlapSphere(centre, explosionRadius, found);
    std::array<SceneObject*, kMostColliders> struck{};
    size_t struckCount = 0;
    for (int i = 0; i < count; ++i) {
        SceneObject* body = &found[size_t(i)]->Object();
        if (std::find(struck.begin(), struck.begin() + long(struckCount), body) !=
            struck.begin() + long(struckCount))
            continue;
        struck[struckCount++] = body;
    }
    for (size_t i = 0; i < struckCount; ++i)
        if (PlayerHealth* health = struck[i]->GetComponent<PlayerHealth>())
            health->TakeDamage(int(std::ceil(float(health->maxHealth) * kShareOfMaxHealth)));
    for (size_t i = 0; i < struckCount; ++i)
        if (EnemyPatrol* enemy = struck[i]->GetComponent<EnemyPatrol>())
            enemy->OnExplosionHit(centre);
}

void PickupItem::OnTriggerEnter(Collider& other) {
    StopDoorVolume(other);
}

void PickupItem::OnTriggerExit(Collider& other) {
    StopDoorVolume(other);
}

void PickupItem::StopDoorVolume(Collider& volume) {
    if (!IsLiveThrownDynamite() || !volume.Object().CompareTag("Door"))
        return;
    if (DoorTriggerHandler* handler = volume.Object().GetComponent<DoorTriggerHandler>())
        handler->TemporarilyDisableTrigger();
}

}  // namespace lk
