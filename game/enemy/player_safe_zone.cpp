#include "game/enemy/player_safe_zone.h"

#include <algorithm>

#include "game/common/tags.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(PlayerSafeZone)

namespace {
constexpr size_t kZoneCapacity = 8;  // more than the house has overlapping anywhere
}

void PlayerSafeZone::Reflect(FieldVisitor& v) {
    v.State("isInSafeZone", isInSafeZone);
    v.State("safeZones", safeZones);
}

void PlayerSafeZone::Awake() {
    // One game's safety does not reach the next.
    isInSafeZone = false;
    safeZones.clear();
    safeZones.reserve(kZoneCapacity);
}

void PlayerSafeZone::Update() {
    // A zone destroyed while the player stood in it sends no exit: it reads empty and is dropped.
    std::erase_if(safeZones, [](const Ref<SceneObject>& zone) { return !zone; });
    Refresh();
}

void PlayerSafeZone::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag(tags::kSafeZone))
        return;
    if (std::find(safeZones.begin(), safeZones.end(), &other.Object()) == safeZones.end())
        safeZones.emplace_back(&other.Object());
    Refresh();
}

void PlayerSafeZone::OnTriggerExit(Collider& other) {
    std::erase_if(safeZones, [&](const Ref<SceneObject>& zone) { return zone == &other.Object(); });
    Refresh();
}

void PlayerSafeZone::ClearSafeZones() {
    safeZones.clear();
    Refresh();
}

void PlayerSafeZone::Refresh() {
    isInSafeZone = !safeZones.empty();
}

void PlayerSafeZone::ReflectClassWide(FieldVisitor& v) {
    v.State("isInSafeZone", isInSafeZone);
}

}  // namespace lk
