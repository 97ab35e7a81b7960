// The enemy's navigation mesh over the house: every patrol point is reached from the hall, and
// the rooms only a squatting or climbing player gets to stay out of reach.
#include "engine/navigation.h"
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

}  // namespace
}  // namespace house::test
