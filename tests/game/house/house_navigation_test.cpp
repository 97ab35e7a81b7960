// The enemy's navigation mesh over the house: every patrol point is reached from the hall, and
// the rooms only a squatting or climbing player gets to stay out of reach.
#include "engine/animation.h"
#include "engine/navigation.h"
#include "game/enemy/enemy_patrol.h"
#include "game/puzzles/door_controller.h"
#include "house_fixture.h"

namespace house::test {
namespace {

using namespace plan;

TEST_F(HouseScene, EveryPatrolPointIsReachedOnTheNavigationMesh) {
    lk::Navigation& navigation = world().GetService<lk::Navigation>();
    ASSERT_NE(navigation.Mesh(), nullptr);
    const Vec3 start = Named("PlayerSpawn").Position();
    std::vector<lk::SceneObject*> points;
    world().FindAllWithTag("PatrolPoint", points);
    ASSERT_FALSE(points.empty());
    lk::NavMeshPath path;
    for (lk::SceneObject* p : points) {
        ASSERT_TRUE(navigation.CalculatePath(start, p->Position(), path)) << p->Path();
        EXPECT_EQ(path.status, lk::NavMeshPathStatus::PathComplete) << p->Path();
    }
}

struct OutOfReach {
    const char* place;
    Vec3 point;
};
const OutOfReach kOutOfReach[] = {
    {"storeroom (crawlway and a shut door)", {-5.9f, kGroundY, -4.2f}},
    {"attic (ladder)", {0, kAtticY, 1}},
    {"yard (escape door)", {0, kGroundY, 11}},
};

TEST_F(HouseScene, CrawlwayLadderAndLockedDoorsKeepTheEnemyOut) {
    lk::Navigation& navigation = world().GetService<lk::Navigation>();
    const Vec3 start = Named("PlayerSpawn").Position();
    lk::NavMeshPath path;
    for (const OutOfReach& o : kOutOfReach) {
        // Either no mesh there at all, or a mesh the hall's does not join.
        if (navigation.CalculatePath(start, o.point, path)) {
            EXPECT_EQ(path.status, lk::NavMeshPathStatus::PathPartial) << o.place;
        }
    }
}

// Swings every unlocked door shut or open and waits for the swing (1 s) to end; their controllers
// are off meanwhile, so nobody's distance decides otherwise.
std::vector<lk::DoorController*> SwingDoors(lk::World& world, bool open) {
    std::vector<lk::DoorController*> doors;
    world.FindObjectsOfType(doors);
    std::erase_if(doors, [](lk::DoorController* d) { return !d->Enabled(); });
    for (lk::DoorController* d : doors) {
        d->SetEnabled(false);
        d->Object().GetComponent<lk::Animator>()->SetBool("IsOpen", open);
    }
    for (int i = 0; i < 75; ++i)
        world.Step(kFrame);
    return doors;
}

TEST_F(HouseScene, TheEnemyWalksThroughEveryDoorwayWhetherItsDoorIsShutOrOpenButCannotSeeThroughAShutOne) {
    lk::Navigation& navigation = world().GetService<lk::Navigation>();
    lk::NavMeshSurface* surface = world().FindObjectOfType<lk::NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    lk::SceneObject* enemy = world().FindByPath("Enemy");
    ASSERT_NE(enemy, nullptr);
    const lk::LayerMask sight = lk::LayerMask(enemy->GetComponent<lk::EnemyPatrol>()->obstacleMask);
    lk::NavMeshPath path;
    for (bool open : {false, true}) {
        const std::vector<lk::DoorController*> doors = SwingDoors(world(), open);
        ASSERT_EQ(doors.size(), 8u) << "every inner doorway has its door";
        ASSERT_TRUE(surface->Bake());
        for (lk::DoorController* d : doors) {
            // 1.2 either side of the wall, through the middle of the doorway: a path through this
            // doorway is about 2.4 long; any detour through another one is far longer.
            const Vec3 middle = d->Object().Position(), across = d->Object().Forward() * 1.2f;
            ASSERT_TRUE(navigation.CalculatePath(middle - across, middle + across, path))
                << d->Object().Name();
            EXPECT_EQ(path.status, lk::NavMeshPathStatus::PathComplete) << d->Object().Name();
            float length = 0;
            for (size_t i = 1; i < path.corners.size(); ++i)
                length += glm::distance(path.corners[i - 1], path.corners[i]);
            EXPECT_LT(length, 3.0f) << d->Object().Name() << (open ? " open" : " shut");
            // The enemy's sight at his eye height, 1.8 up, straight through the doorway.
            lk::RaycastHit hit;
            const Vec3 eyes{0, 1.8f, 0};
            EXPECT_EQ(physics().Linecast(middle - across + eyes, middle + across + eyes, hit, sight,
                                         lk::QueryTriggerInteraction::Ignore),
                      !open)
                << d->Object().Name() << (open ? " open" : " shut");
        }
        for (lk::DoorController* d : doors)
            d->SetEnabled(true);
    }
    for (lk::DoorController* d : SwingDoors(world(), false))
        d->SetEnabled(true);
}

}  // namespace
}  // namespace house::test
