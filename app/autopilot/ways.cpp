#include "app/autopilot/ways.h"

#include <algorithm>
#include <cmath>

#include "app/autopilot/errands.h"
#include "app/autopilot/traps.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "game/enemy/arrow_trap.h"
#include "game/player/ladder_interaction.h"
#include "game/puzzles/hatch.h"

namespace lk::autopilot::ways {

namespace {

// A squatting body's feet sink up to 0.55 below the boards it crawls on.
constexpr float kFeetBelowZone = 0.7f;
// A point of the corridor north of the hatch wire's volume at the ladder's foot.
constexpr Vec3 kOutOfTheHatchWire{0, 0, 1.6f};

bool Inside(World& world, const char* zoneName, Vec3 point) {
    const SceneObject* zone = world.FindByName(zoneName);
    const BoxCollider* box = zone ? zone->GetComponent<BoxCollider>() : nullptr;
    if (!box)
        return false;
    Bounds b = box->WorldBounds();
    b.min.y -= kFeetBelowZone;
    return b.Contains(point);
}

float Horizontal(Vec3 v) {
    return std::hypot(v.x, v.z);
}

Vec3 MiddleOf(const SceneObject& object) {
    const BoxCollider* box = object.GetComponent<BoxCollider>();
    return box ? object.TransformPoint(box->center) : object.Position();
}

// The crawlway as the house marks it: its squat zone's box. The way through runs along its
// length, from a step before its kitchen end to a step past its storeroom end.
struct Crawlway {
    Vec3 kitchenSide{0}, storeroomSide{0};
};

bool FindCrawlway(World& world, Crawlway& out) {
    SceneObject* zone = world.FindWithTag("SquatZone");
    const BoxCollider* box = zone ? zone->GetComponent<BoxCollider>() : nullptr;
    if (!box)
        return false;
    const Bounds b = box->WorldBounds();
    const float x = (b.min.x + b.max.x) / 2;
    // The kitchen lies north of the storeroom.
    out.kitchenSide = Vec3(x, b.min.y, b.max.z + 0.6f);
    out.storeroomSide = Vec3(x, b.min.y, b.min.z - 0.4f);
    return true;
}

// GCC 12 cannot take a braced list inside a coroutine: the way is made out here.
std::vector<Vec3> Way(Vec3 from, Vec3 to) {
    return {from, to};
}

// With the scissors a trap is cut, without them its arrow is drawn and dodged.
PilotTask Pass(Pilot& pilot, const traps::Crossing& crossing) {
    if (traps::HoldsScissors(pilot.GetWorld()))
        return traps::Cut(pilot, *crossing.trap);
    return traps::SlipPast(pilot, crossing);
}

// On the mesh to `goal`, past each armed trap the way walks into; then, when the goal lies off
// the mesh, from the way's end straight towards it.
PilotTask WalkOnFloor(Pilot& pilot, Vec3 goal, float radius, float until) {
    World& world = pilot.GetWorld();
    NavMeshPath way;
    way.corners.reserve(64);
    for (int trap = 0; trap < 8; ++trap) {
        if (pilot.Time() > until)
            co_return false;
        if (!pilot.PlanWay(goal, way))
            co_return co_await pilot.WalkTo(goal, radius, until - pilot.Time());
        traps::Crossing crossing;
        if (!traps::FirstCrossing(world, way.corners, crossing)) {
            const Vec3 end = way.corners.back();
            // The nearest point of the mesh may lie where nobody can walk (a yard behind a wall):
            // the way's end is as near as the body gets on foot.
            if (Horizontal(end - goal) <= radius)
                co_return co_await pilot.WalkTo(goal, radius, until - pilot.Time());
            co_await pilot.WalkTo(end, 0.35f, until - pilot.Time());
            co_await pilot.WalkTo(goal, radius, 5);
            co_return true;
        }
        co_await pilot.WalkTo(crossing.shortOf, 0.25f, until - pilot.Time());
        const bool past = co_await Pass(pilot, crossing);
        if (!past)
            co_return false;
    }
    co_return false;
}

PilotTask Crawl(Pilot& pilot, bool intoTheStoreroom, float until) {
    Crawlway crawl;
    if (!FindCrawlway(pilot.GetWorld(), crawl))
        co_return false;
    pilot.Hands().Note(intoTheStoreroom ? "crawl into the storeroom" : "crawl out of the storeroom");
    const Vec3 from = intoTheStoreroom ? crawl.kitchenSide : crawl.storeroomSide;
    const Vec3 to = intoTheStoreroom ? crawl.storeroomSide : crawl.kitchenSide;
    if (intoTheStoreroom)
        co_await WalkOnFloor(pilot, from, 0.2f, until);
    else
        co_await pilot.WalkTo(from, 0.2f);
    // On the crawlway's middle line first: the body has a hand's breadth to either side.
    co_await pilot.WalkStraight(Way(from, from), 3, 0.04f);
    co_return co_await pilot.WalkStraight(Way(from, to));
}

// Taps what is climbed (the ladder, or the handholds at its top) until a climb has carried the
// body into or out of the attic.
PilotTask Climb(Pilot& pilot, SceneObject& climbed, bool up, float until) {
    World& world = pilot.GetWorld();
    const Vec3 start =
        climbed.FindChild("ClimbStart") ? climbed.FindChild("ClimbStart")->Position() : climbed.Position();
    auto arrived = [&pilot, &world, up] {
        return !LadderInteraction::isClimbing && (RegionOf(world, pilot.Feet()) == Region::Attic) == up;
    };
    pilot.Hands().Note(up ? "climb to the attic" : "climb down from the attic");
    for (int attempt = 0; attempt < 4 && !arrived(); ++attempt) {
        if (up)
            co_await WalkOnFloor(pilot, start, 0.3f, until);
        else
            co_await pilot.WalkTo(start, 0.3f, 20);
        const Vec3 middle = MiddleOf(climbed);
        co_await pilot.LookAt(middle);
        co_await pilot.TapWorld(middle);
        co_await pilot.WaitUntil(arrived, 8);
    }
    co_return arrived();
}

// The hatch opens when the scissors are carried into its wire's volume at the ladder's foot.
PilotTask OpenTheHatch(Pilot& pilot, float until) {
    World& world = pilot.GetWorld();
    Hatch* hatch = world.FindObjectOfType<Hatch>();
    SceneObject* wire = world.FindByPath("ArrowTraps/HatchWire");
    if (!hatch || hatch->IsOpened || !wire)
        co_return true;
    pilot.Hands().Note("open the hatch with the scissors");
    const Vec3 middle = MiddleOf(*wire);
    for (int attempt = 0; attempt < 3 && !hatch->IsOpened; ++attempt) {
        // The wire is cut on the way in, so the scissors are in the hand before the volume:
        // a step out of it first when the body stands inside.
        co_await WalkOnFloor(pilot, middle + kOutOfTheHatchWire, 0.3f, until);
        const bool holding = co_await errands::TakeIntoHand(pilot, "Scissors");
        if (!holding)
            co_return false;
        co_await pilot.WalkTo(middle, 0.2f, 10);
        co_await pilot.WaitUntil([hatch] { return hatch->IsOpened; }, 4);
    }
    co_return hatch->IsOpened;
}

PilotTask ClimbUp(Pilot& pilot, float until) {
    SceneObject* ladder = pilot.GetWorld().FindWithTag("Ladder");
    if (!ladder)
        co_return false;
    const bool open = co_await OpenTheHatch(pilot, until);
    if (!open)
        co_return false;
    co_return co_await Climb(pilot, *ladder, true, until);
}

PilotTask ClimbDown(Pilot& pilot, float until) {
    SceneObject* top = pilot.GetWorld().FindWithTag("Window");
    if (!top)
        co_return false;
    co_return co_await Climb(pilot, *top, false, until);
}

// One move from region `at` towards region `to`: out of where the body is, else into where the
// goal is.
PilotTask Towards(Pilot& pilot, Region at, Region to, float until) {
    if (at == Region::Attic)
        return ClimbDown(pilot, until);
    if (at == Region::Storeroom)
        return Crawl(pilot, false, until);
    if (to == Region::Storeroom)
        return Crawl(pilot, true, until);
    return ClimbUp(pilot, until);
}

}  // namespace

Region RegionOf(World& world, Vec3 point) {
    if (Inside(world, "SafeZone_Attic", point))
        return Region::Attic;
    if (Inside(world, "SafeZone_Storeroom", point))
        return Region::Storeroom;
    return Region::House;
}

bool EntranceOf(World& world, Region region, Vec3& entrance) {
    if (region == Region::Storeroom) {
        Crawlway crawl;
        if (!FindCrawlway(world, crawl))
            return false;
        entrance = crawl.kitchenSide;
        return true;
    }
    const SceneObject* ladder = region == Region::Attic ? world.FindWithTag("Ladder") : nullptr;
    if (!ladder)
        return false;
    const SceneObject* start = ladder->FindChild("ClimbStart");
    entrance = start ? start->Position() : ladder->Position();
    return true;
}

PilotTask GoTo(Pilot& pilot, Vec3 goal, float radius, float timeout) {
    World& world = pilot.GetWorld();
    const float until = pilot.Time() + timeout;
    const Region to = RegionOf(world, goal);
    for (int move = 0; move < 4; ++move) {
        const Region at = RegionOf(world, pilot.Feet());
        if (at == to)
            co_return co_await WalkOnFloor(pilot, goal, radius, until);
        const bool moved = co_await Towards(pilot, at, to, until);
        if (!moved || pilot.Time() > until)
            co_return false;
    }
    co_return false;
}

PilotTask CutEveryWire(Pilot& pilot) {
    World& world = pilot.GetWorld();
    for (int wire = 0; wire < 8; ++wire) {
        std::vector<ArrowTrap*> armed = traps::Armed(world);
        if (armed.empty())
            co_return true;
        const Vec3 feet = pilot.Feet();
        ArrowTrap* nearest =
            *std::min_element(armed.begin(), armed.end(), [feet](ArrowTrap* a, ArrowTrap* b) {
                return glm::length(a->Object().Position() - feet) <
                       glm::length(b->Object().Position() - feet);
            });
        // The walk stops short of the trap it heads for and cuts it; a goal reached first leaves
        // the wire in reach.
        co_await GoTo(pilot, nearest->Object().Position(), 1.2f);
        const bool cut = co_await traps::Cut(pilot, *nearest);
        if (!cut)
            co_return false;
    }
    co_return false;
}

}  // namespace lk::autopilot::ways
