#include "app/autopilot/traps.h"

#include <algorithm>
#include <cmath>

#include "app/autopilot/errands.h"
#include "engine/physics.h"
#include "game/enemy/arrow_trap.h"
#include "game/enemy/enemy_patrol.h"
#include "game/enemy/trap_wire.h"
#include "game/items/pickup_item.h"

namespace lk::autopilot::traps {

namespace {

// The body's radius and a little, by which a trap's volume is widened for the body's middle;
// below, the way's points lie on the floor the volume stands on.
constexpr Vec3 kBodyMargin{0.4f, 0.3f, 0.4f};
// How far along the way the body stops before it would touch the volume.
constexpr float kStopShort = 0.5f;
// How far past the volume the body walks when it slips through.
constexpr float kWalkPast = 0.7f;
// Where he must be before an arrow is drawn that calls him.
constexpr float kSameFloor = 1.5f;
constexpr float kFarFromTheTrap = 10;

SceneObject* WireOf(const ArrowTrap& trap) {
    TrapWire* wire = trap.trapWire.Get();
    return wire ? &wire->Object() : nullptr;
}

bool IsArmed(const ArrowTrap& trap) {
    const SceneObject* wire = WireOf(trap);
    return wire && wire->ActiveInHierarchy();
}

Bounds VolumeOf(const ArrowTrap& trap) {
    const BoxCollider* box = trap.Object().GetComponent<BoxCollider>();
    Bounds b = box ? box->WorldBounds() : Bounds{trap.Object().Position(), trap.Object().Position()};
    b.min -= kBodyMargin;
    b.max += Vec3(kBodyMargin.x, 0, kBodyMargin.z);
    return b;
}

// The fraction of a..b at which the segment enters `box` (slab by slab); false when it misses.
bool Enters(Vec3 a, Vec3 b, const Bounds& box, float& enter, float& leave) {
    enter = 0;
    leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = b[axis] - a[axis];
        if (std::abs(d) < 1e-6f) {
            if (a[axis] < box.min[axis] || a[axis] > box.max[axis])
                return false;
            continue;
        }
        float t0 = (box.min[axis] - a[axis]) / d, t1 = (box.max[axis] - a[axis]) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    return true;
}

}  // namespace

Vec3 PointAlong(const std::vector<Vec3>& corners, float distance) {
    for (size_t i = 1; i < corners.size(); ++i) {
        const float length = glm::length(corners[i] - corners[i - 1]);
        if (distance <= length)
            return corners[i - 1] +
                   (corners[i] - corners[i - 1]) * (std::max(distance, 0.0f) / std::max(length, 1e-6f));
        distance -= length;
    }
    return corners.back();
}

std::vector<ArrowTrap*> Armed(World& world) {
    std::vector<ArrowTrap*> traps;
    world.FindObjectsOfType(traps);
    std::erase_if(traps, [](const ArrowTrap* t) { return !IsArmed(*t); });
    return traps;
}

bool FirstEntry(const std::vector<Vec3>& corners, std::span<const Bounds> volumes, Entry& out) {
    float walked = 0;
    for (size_t i = 1; i < corners.size(); ++i) {
        const Vec3 a = corners[i - 1], b = corners[i];
        const float length = glm::length(b - a);
        float firstEnter = 2, firstLeave = 2;
        for (size_t v = 0; v < volumes.size(); ++v) {
            float enter = 0, leave = 0;
            if (Enters(a, b, volumes[v], enter, leave) && enter < firstEnter) {
                firstEnter = enter;
                firstLeave = leave;
                out.volume = v;
            }
        }
        if (firstEnter <= 1) {
            out.enterAt = walked + firstEnter * length;
            out.leaveAt = walked + firstLeave * length;
            return true;
        }
        walked += length;
    }
    return false;
}

bool FirstCrossing(World& world, const std::vector<Vec3>& corners, Crossing& out) {
    const std::vector<ArrowTrap*> armed = Armed(world);
    std::vector<Bounds> volumes;
    for (const ArrowTrap* trap : armed)
        volumes.push_back(VolumeOf(*trap));
    Entry entry;
    if (!FirstEntry(corners, volumes, entry))
        return false;
    out.trap = armed[entry.volume];
    out.shortOf = PointAlong(corners, entry.enterAt - kStopShort);
    out.beyond = PointAlong(corners, entry.leaveAt + kWalkPast);
    return true;
}

bool HoldsScissors(World& world) {
    const PickupItem* scissors = errands::FindItem(world, "Scissors");
    return scissors && scissors->isPickedUp && !scissors->isUsed;
}

PilotTask Cut(Pilot& pilot, ArrowTrap& trap) {
    SceneObject* wire = WireOf(trap);
    if (!wire || !IsArmed(trap))
        co_return true;
    pilot.Hands().Note("cut the wire of " + trap.Object().Name());
    const bool holding = co_await errands::TakeIntoHand(pilot, "Scissors");
    if (!holding)
        co_return false;
    const BoxCollider* box = wire->GetComponent<BoxCollider>();
    for (int attempt = 0; attempt < 4 && IsArmed(trap); ++attempt) {
        // Where the strand runs nearest the body: a long wire's middle may be out of sight.
        Vec3 target = wire->Position();
        if (box) {
            const Bounds b = box->WorldBounds();
            target = glm::clamp(pilot.Feet(), b.min, b.max);
            target.y = (b.min.y + b.max.y) / 2;
        }
        co_await pilot.LookAt(target, 1);
        Log::Info(Format("Autoplay: tapping the wire at {0} from {1}", target, pilot.Eyes()));
        co_await pilot.TapWorld(target);
        co_await pilot.Wait(0.3f);
    }
    co_return !IsArmed(trap);
}

PilotTask SlipPast(Pilot& pilot, const Crossing& crossing) {
    ArrowTrap& trap = *crossing.trap;
    pilot.Hands().Note("draw the arrow of " + trap.Object().Name() + " and slip past");
    // The shot calls him to the trap: drawn while he is far off on the trap's own floor, not
    // where his way to it would cross the body's.
    const Vec3 at = trap.Object().Position();
    co_await pilot.WaitUntil(
        [&pilot, at] {
            const EnemyPatrol* enemy = pilot.GetWorld().FindObjectOfType<EnemyPatrol>();
            if (!enemy || !enemy->Object().ActiveInHierarchy())
                return true;
            const Vec3 apart = enemy->Object().Position() - at;
            return std::abs(apart.y) < kSameFloor && glm::length(apart) > kFarFromTheTrap;
        },
        60);
    const Vec3 onwards = crossing.beyond - pilot.Feet();
    const float until = pilot.Time() + 4;
    while (trap.canShoot && IsArmed(trap) && pilot.Time() < until) {
        pilot.Steer(onwards, 0.3f);
        co_await pilot.Clock().NextFrame();
    }
    // The arrow flies along the volume: out of it at once, and in again once it has passed.
    pilot.Steer(-onwards, 1);
    co_await pilot.Wait(0.4f);
    pilot.Steer(onwards, 0);
    co_await pilot.Wait(0.6f);
    co_return co_await pilot.WalkTo(crossing.beyond, 0.25f, 4);
}

}  // namespace lk::autopilot::traps
