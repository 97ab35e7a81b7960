#include "app/autopilot/hiding.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/autopilot/traps.h"
#include "app/autopilot/ways.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "game/enemy/enemy_patrol.h"
#include "game/enemy/locker_interaction.h"
#include "game/player/player_movement.h"
#include "game/puzzles/hatch.h"

namespace lk::autopilot::hiding {

namespace {

// Out of the refuge again only once he has stopped chasing this long and is this far off.
constexpr float kCalmSeconds = 3;
constexpr float kClearDistance = 8;
constexpr float kLongestWait = 90;
constexpr float kLongestHiding = 60;
constexpr float kShortestHiding = 8;
// A safe zone is run for even at this many seconds' less lead than a room; a run to a room is
// judged again after the second figure.
constexpr float kRefugeBonus = 1.5f;
constexpr float kRunSeconds = 3;
constexpr float kStayWithIt = 2;
// A hiding place out of his sight is worth this many seconds of lead over a room.
constexpr float kHidingBonus = 2;

// He goes on chasing a player within this much of him horizontally, floor or no floor.
constexpr float kTooNearBelow = 3;
// A walk to the body shorter than the first, he is kept clear of; longer than the second, he has
// gone; no way of a retreat passes nearer to him than the third.
constexpr float kWary = 11;
constexpr float kGone = 15;
constexpr float kBerth = 3;

float Horizontal(Vec3 v) {
    return std::hypot(v.x, v.z);
}

// The end of the safe zone the body stands in that lies farthest from him, along its length.
bool FarEndOf(World& world, Vec3 feet, Vec3 him, Vec3& out) {
    for (const char* name : {"SafeZone_Attic", "SafeZone_Storeroom"}) {
        const SceneObject* zone = world.FindByName(name);
        const BoxCollider* box = zone ? zone->GetComponent<BoxCollider>() : nullptr;
        if (!box || ways::RegionOf(world, feet) == ways::Region::House)
            continue;
        Bounds b = box->WorldBounds();
        if (feet.x < b.min.x || feet.x > b.max.x || feet.z < b.min.z || feet.z > b.max.z)
            continue;
        const Vec3 middle = (b.min + b.max) * 0.5f;
        const bool alongX = b.max.x - b.min.x > b.max.z - b.min.z;
        const int axis = alongX ? 0 : 2;
        // A step inside the wall at that end.
        out = middle;
        out[axis] = him[axis] < middle[axis] ? b.max[axis] - 1.0f : b.min[axis] + 1.0f;
        out.y = feet.y;
        return true;
    }
    return false;
}

float LengthOf(const std::vector<Vec3>& corners) {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i)
        length += glm::length(corners[i] - corners[i - 1]);
    return length;
}

// A safe zone's floor in its middle, where the way into it ends.
bool MiddleOf(World& world, const char* zoneName, Vec3& out) {
    const SceneObject* zone = world.FindByName(zoneName);
    const BoxCollider* box = zone ? zone->GetComponent<BoxCollider>() : nullptr;
    if (!box)
        return false;
    const Bounds b = box->WorldBounds();
    out = Vec3((b.min.x + b.max.x) / 2, b.min.y + 0.05f, (b.min.z + b.max.z) / 2);
    return true;
}

// The nearest the way comes to `point`, horizontally on the way's floors.
float NearestApproach(const std::vector<Vec3>& corners, Vec3 point) {
    float nearest = 1e9f;
    for (size_t i = 1; i < corners.size(); ++i) {
        const Vec3 a = corners[i - 1], ab = corners[i] - a;
        const float t = std::clamp(glm::dot(point - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::length(a + ab * t - point));
    }
    return nearest;
}

// Each room's patrol point and each open safe zone's middle; the way to a safe zone is judged
// up to its entrance.
struct Retreat {
    Vec3 goal{0}, judgedAt{0};
    bool isRefuge = false;
    LockerInteraction* locker = nullptr;  // a wardrobe or barrel to hide in, before he sees the body
};

std::vector<Retreat> RetreatsIn(World& world, bool withLockers) {
    std::vector<Retreat> retreats;
    if (withLockers) {
        std::vector<LockerInteraction*> lockers;
        world.FindObjectsOfType(lockers);
        for (LockerInteraction* locker : lockers)
            if (const SceneObject* outside = locker->outsidePoint.Get();
                outside && locker->IsActiveAndEnabled())
                retreats.push_back({outside->Position(), outside->Position(), false, locker});
    }
    std::vector<SceneObject*> points;
    world.FindAllWithTag("PatrolPoint", points);
    for (const SceneObject* point : points)
        retreats.push_back({point->Position(), point->Position(), false});
    const Hatch* hatch = world.FindObjectOfType<Hatch>();
    for (const ways::Region region : {ways::Region::Storeroom, ways::Region::Attic}) {
        Vec3 entrance{0}, middle{0};
        const char* zone = region == ways::Region::Attic ? "SafeZone_Attic" : "SafeZone_Storeroom";
        if (region == ways::Region::Attic && !(hatch && hatch->IsOpened) && !traps::HoldsScissors(world))
            continue;
        if (ways::EntranceOf(world, region, entrance) && MiddleOf(world, zone, middle))
            retreats.push_back({middle, entrance, true});
    }
    return retreats;
}

float OurSpeed(World& world) {
    const SceneObject* body = world.FindWithTag("Player");
    const PlayerMovement* movement = body ? body->GetComponent<PlayerMovement>() : nullptr;
    return movement ? std::max(movement->speed_Run, 0.5f) : 2.6f;
}

// The place the body reaches with the widest lead on him (seconds, at his running speed), a
// safe zone counted `refugeBonus` seconds better; false when every way passes him.
bool ChooseRetreat(Pilot& pilot, const EnemyPatrol& enemy, float refugeBonus, Retreat& chosen,
                   const Retreat* keep = nullptr) {
    NavMeshPath ours, his;
    const Vec3 him = enemy.Object().Position();
    const float ourSpeed = OurSpeed(pilot.GetWorld()), hisSpeed = std::max(enemy.attackSpeed, 0.1f);
    float widest = -1e9f, farthest = -1;
    Retreat cornered;
    // Hiding places hide only from him who has not seen the body: while he keeps clear.
    for (const Retreat& retreat : RetreatsIn(pilot.GetWorld(), refugeBonus <= 0)) {
        if (!pilot.PlanWay(retreat.judgedAt, ours) || ours.status != NavMeshPathStatus::PathComplete)
            continue;
        const float hisLength = pilot.PlanWay(him, retreat.judgedAt, his) ? LengthOf(his.corners) : 1e3f;
        // Cornered, the body at least runs to where he has farthest to go.
        if (hisLength > farthest && LengthOf(ours.corners) > 1) {
            farthest = hisLength;
            cornered = retreat;
        }
        // Somewhere else, by a way that keeps its berth from him.
        if (LengthOf(ours.corners) < kBerth || NearestApproach(ours.corners, him) < kBerth)
            continue;
        // The place already run for keeps its lead's benefit of the doubt: no running to and fro.
        const bool kept = keep && glm::distance(keep->goal, retreat.goal) < 0.1f;
        const float lead = hisLength / hisSpeed - LengthOf(ours.corners) / ourSpeed +
                           (retreat.isRefuge ? refugeBonus : 0.0f) + (kept ? kStayWithIt : 0.0f) +
                           (retreat.locker ? kHidingBonus : 0.0f);
        if (lead > widest) {
            widest = lead;
            chosen = retreat;
        }
    }
    if (widest <= -1e9f && farthest >= 0 && refugeBonus > 0) {
        chosen = cornered;
        return true;
    }
    return widest > -1e9f;
}

// The point of the place's box nearest the eyes, a little inside it: a tap reaches only 1.3,
// and a barrel's middle lies lower than that from a standing body.
Vec3 TapPointOf(const SceneObject& object, Vec3 eyes) {
    const BoxCollider* box = object.GetComponent<BoxCollider>();
    if (!box)
        return object.Position();
    const Bounds b = box->WorldBounds();
    const Vec3 middle = (b.min + b.max) * 0.5f;
    const Vec3 nearest = glm::clamp(eyes, b.min, b.max);
    return nearest + (middle - nearest) * 0.1f;
}

// Into the hiding place with a tap from before it, out through its exit button once he has gone
// (or given up waiting); false when it could not get in.
PilotTask WaitHidden(Pilot& pilot, Lookout& lookout, LockerInteraction& locker) {
    pilot.Hands().Note("hide in " + locker.Object().Path());
    co_await ways::GoTo(pilot, locker.outsidePoint->Position(), 0.3f, 15);
    for (int attempt = 0; attempt < 3 && !locker.isInside; ++attempt) {
        const Vec3 middle = TapPointOf(locker.Object(), pilot.Eyes());
        co_await pilot.LookAt(middle);
        co_await pilot.TapWorld(middle);
        co_await pilot.WaitUntil([&locker] { return locker.isInside && !locker.isTransitioning; }, 2);
    }
    if (!locker.isInside)
        co_return false;
    // At least as long as he waits at a patrol point, so he has moved on when the body comes out.
    float goneSince = pilot.Time() + kShortestHiding;
    const float until = pilot.Time() + kLongestHiding;
    while (pilot.Time() < until) {
        if (lookout.Enemy() && lookout.WalkingDistance() < kGone)
            goneSince = pilot.Time();
        if (pilot.Time() - goneSince > kCalmSeconds)
            break;
        co_await pilot.Clock().NextFrame();
    }
    for (int attempt = 0; attempt < 3 && locker.isInside; ++attempt) {
        const Button* exit = locker.exitButton.Get();
        const RectTransform* rect = exit ? exit->Object().GetComponent<RectTransform>() : nullptr;
        if (!rect)
            break;
        co_await pilot.TapElement(*rect);
        co_await pilot.WaitUntil([&locker] { return !locker.isInside && !locker.isTransitioning; }, 2);
    }
    co_return !locker.isInside;
}

}  // namespace

bool TooNear(Pilot& pilot, Lookout& lookout) {
    return lookout.Enemy() && lookout.WalkingDistance() < kWary &&
           ways::RegionOf(pilot.GetWorld(), pilot.Feet()) == ways::Region::House;
}

PilotTask KeepClear(Pilot& pilot, Lookout& lookout) {
    pilot.Hands().Note("he is near: keep clear of him");
    for (int round = 0; round < 4; ++round) {
        EnemyPatrol* enemy = lookout.Enemy();
        if (!enemy)
            co_return true;
        Retreat retreat;
        if (!ChooseRetreat(pilot, *enemy, 0, retreat)) {
            // Cornered: stand still and hope he turns away.
            co_await pilot.WaitUntil([&pilot, &lookout] { return !TooNear(pilot, lookout); }, 8);
            co_return true;
        }
        Log::Info(
            Format("Autoplay: he is near at {0}; back off to {1}", enemy->Object().Position(), retreat.goal));
        if (retreat.locker) {
            const bool hidden = co_await WaitHidden(pilot, lookout, *retreat.locker);
            if (hidden)
                co_return true;
            continue;
        }
        co_await ways::GoTo(pilot, retreat.goal, 0.8f, 25);
        // Waits while he keeps his distance; backs off again when he comes near.
        float goneSince = -1;
        const float until = pilot.Time() + 20;
        while (pilot.Time() < until && !TooNear(pilot, lookout)) {
            const EnemyPatrol* now = lookout.Enemy();
            const bool gone = !now || lookout.WalkingDistance() > kGone;
            if (!gone)
                goneSince = -1;
            else if (goneSince < 0)
                goneSince = pilot.Time();
            else if (pilot.Time() - goneSince > kCalmSeconds)
                co_return true;
            co_await pilot.Clock().NextFrame();
        }
        if (!TooNear(pilot, lookout))
            co_return true;
    }
    co_return false;
}

PilotTask GetAway(Pilot& pilot, Lookout& lookout) {
    World& world = pilot.GetWorld();
    pilot.Hands().Note("chased: get away");
    const float until = pilot.Time() + kLongestWait;
    float calmSince = pilot.Time();
    bool running = false;
    Retreat runningTo;
    // However the flight ends, the finger leaves the run panel.
    struct LiftTheRunFinger {
        Pilot& pilot;
        ~LiftTheRunFinger() { pilot.Sprint(false); }
    } lift{pilot};
    while (pilot.Time() < until) {
        EnemyPatrol* enemy = lookout.Enemy();
        const bool inRefuge = ways::RegionOf(world, pilot.Feet()) != ways::Region::House;
        if (lookout.Chased())
            calmSince = pilot.Time();
        else if (pilot.Time() - calmSince > kCalmSeconds &&
                 (!enemy || glm::distance(enemy->Object().Position(), pilot.Feet()) > kClearDistance))
            co_return true;
        Retreat retreat;
        if (enemy && !inRefuge && lookout.Chased() &&
            ChooseRetreat(pilot, *enemy, kRefugeBonus, retreat, running ? &runningTo : nullptr)) {
            running = true;
            runningTo = retreat;
            Log::Info(Format("Autoplay: chased from {0} at {1}; run to {2}", enemy->Object().Position(),
                             pilot.Feet(), retreat.goal));
            // Judged again every few seconds: he may cut the way off. A finger in the run panel
            // sprints whenever the sprint has cooled down.
            pilot.Sprint(true);
            co_await ways::GoTo(pilot, retreat.goal, 0.8f, retreat.isRefuge ? 30 : kRunSeconds);
            continue;
        }
        // He goes on chasing whoever stands right above or beside him, floor or no floor: the
        // refuge's far end.
        Vec3 farEnd{0};
        if (enemy && inRefuge && Horizontal(enemy->Object().Position() - pilot.Feet()) < kTooNearBelow &&
            FarEndOf(world, pilot.Feet(), enemy->Object().Position(), farEnd))
            co_await pilot.WalkTo(farEnd, 0.5f, 10);
        co_await pilot.Clock().NextFrame();
    }
    co_return false;
}

}  // namespace lk::autopilot::hiding
