#include "app/autopilot/wires.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/autopilot/errands.h"
#include "engine/physics.h"
#include "game/items/pickup_item.h"

namespace lk::autopilot::wires {

namespace {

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

}  // namespace

PilotTask FetchScissors(Pilot& pilot) {
    World& world = pilot.GetWorld();
    PickupItem* scissors = errands::FindItem(world, "Scissors");
    Crawlway crawl;
    if (!scissors || !FindCrawlway(world, crawl))
        co_return false;
    if (!scissors->isPickedUp) {
        pilot.Hands().Note("through the crawlway for the scissors");
        co_await pilot.WalkTo(crawl.kitchenSide, 0.2f);
        co_await pilot.WalkStraight(Way(crawl.kitchenSide, crawl.storeroomSide));
        const bool picked = co_await errands::PickUp(pilot, "Scissors");
        if (!picked)
            co_return false;
        co_await pilot.WalkTo(crawl.storeroomSide, 0.2f);
        co_await pilot.WalkStraight(Way(crawl.storeroomSide, crawl.kitchenSide));
    }
    co_return co_await errands::TakeIntoHand(pilot, "Scissors");
}

PilotTask CutWire(Pilot& pilot, const char* trapName, Vec3 standPoint) {
    World& world = pilot.GetWorld();
    SceneObject* trap = world.FindByPath(std::string("ArrowTraps/") + trapName);
    SceneObject* wire = trap ? trap->FindChild("Wire") : nullptr;
    if (!wire)
        co_return true;  // a house without this trap has nothing to cut
    // A cut wire switches its object off.
    auto isCut = [wire] { return !wire->ActiveInHierarchy(); };
    if (isCut())
        co_return true;
    pilot.Hands().Note(std::string("cut the wire of ") + trapName);
    const bool holding = co_await errands::TakeIntoHand(pilot, "Scissors");
    if (!holding)
        co_return false;
    co_await pilot.WalkTo(standPoint, 0.3f);
    for (int attempt = 0; attempt < 4 && !isCut(); ++attempt) {
        co_await pilot.LookAt(wire->Position(), 1);
        co_await pilot.TapWorld(wire->Position());
        co_await pilot.Wait(0.3f);
    }
    co_return isCut();
}

}  // namespace lk::autopilot::wires
