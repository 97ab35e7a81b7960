// Path and nearest-point queries on the fixture level (see levels.h for its layout).
#include <gtest/gtest.h>

#include "tests/engine/navigation/levels.h"

namespace lk::test {
namespace {

// Recast places the mesh's edges to within a cell (0.1) of where they belong. Heights come from
// the tops of the voxels the surfaces fall in, so the mesh lies up to a cell height (0.1) above.
constexpr float kCell = 0.1f;
constexpr float kRadius = 0.4f;

void ExpectOnSurface(float meshY, float surfaceY, const char* what = "") {
    EXPECT_GE(meshY, surfaceY - 1e-3f) << what;
    EXPECT_LE(meshY, surfaceY + kCell + 1e-3f) << what;
}

class FixtureQueries : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const TriangleSoup level = FixtureLevel();
        NavMeshBakeResult result = BakeNavMesh(level.vertices, level.indices, FixtureSettings());
        ASSERT_TRUE(result.mesh) << result.error;
        mesh = result.mesh;
    }
    static void TearDownTestSuite() { mesh.reset(); }
    static std::shared_ptr<NavMesh> mesh;
};
std::shared_ptr<NavMesh> FixtureQueries::mesh;

float HorizontalDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

TEST_F(FixtureQueries, PathThroughTheWallTakesTheWideDoor) {
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({5, 0, 2}, {5, 0, 8}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, 5, kCell);
    EXPECT_NEAR(path.corners.back().z, 8, kCell);
    // The narrow door (0.6) is narrower than the agent (0.8), so every corner inside the wall's
    // depth lies in the wide door, x 8..9.2 shrunk by the radius on each side.
    int inWall = 0;
    for (Vec3 c : path.corners) {
        if (c.z < 5 - kCell || c.z > 5.2f + kCell)
            continue;
        ++inWall;
        EXPECT_GE(c.x, 8 + kRadius - kCell);
        EXPECT_LE(c.x, 9.2f - kRadius + kCell);
    }
    EXPECT_GT(inWall, 0);
}

TEST_F(FixtureQueries, PathStatusTellsCompletePartialAndInvalid) {
    struct Case {
        const char* name;
        Vec3 from, to;
        NavMeshPathStatus status;
        Vec3 end;         // where the path should end
        float tolerance;  // horizontal distance allowed from `end`
    };
    // Island B cannot be reached: the path ends at island A's east edge, x = 10 - 0.4.
    const Case cases[] = {
        {"up the stairs", {5, 0, 8}, {7, 1.6f, 14}, NavMeshPathStatus::PathComplete, {7, 1.6f, 14}, kCell},
        {"start projected from above",
         {5, 1.5f, 2},
         {5, 0, 3},
         NavMeshPathStatus::PathComplete,
         {5, 0, 3},
         kCell},
        {"to island B",
         {5, 0, 2},
         {16, 0, 2},
         NavMeshPathStatus::PathPartial,
         {10 - kRadius, 0, 2},
         kCell * 2},
        {"from off the mesh", {30, 0, 30}, {5, 0, 2}, NavMeshPathStatus::PathInvalid, {}, 0},
        {"to 5 above the floor", {5, 0, 2}, {5, 5, 3}, NavMeshPathStatus::PathInvalid, {}, 0},
    };
    NavMeshPath path;
    for (const Case& c : cases) {
        const bool found = mesh->CalculatePath(c.from, c.to, path);
        EXPECT_EQ(path.status, c.status) << c.name;
        if (c.status == NavMeshPathStatus::PathInvalid) {
            EXPECT_FALSE(found) << c.name;
            EXPECT_TRUE(path.corners.empty()) << c.name;
            continue;
        }
        ASSERT_TRUE(found) << c.name;
        ASSERT_GE(path.corners.size(), 2u) << c.name;
        const Vec3 end = path.corners.back();
        EXPECT_LE(HorizontalDistance(end, c.end), c.tolerance)
            << c.name << " ends at " << end.x << ", " << end.z;
        ExpectOnSurface(end.y, c.end.y, c.name);
    }
}

TEST_F(FixtureQueries, PathToTheLedgeIsPartialAndStaysOnTheFloor) {
    // The ledge (x 1..4, z 6.5..9.5) is 1.0 high, over the 0.4 climb: the path ends on the floor,
    // outside the footprint grown by the radius, at least 1.5 + 0.4 = 1.9 from the centre.
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({5, 0, 8}, {2.5f, 1, 8}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ExpectOnSurface(path.corners.back().y, 0);
    EXPECT_GE(HorizontalDistance(path.corners.back(), {2.5f, 0, 8}), 1.9f - kCell);
}

TEST_F(FixtureQueries, SamplePositionFindsTheNearestPointWithinItsRadius) {
    struct Case {
        Vec3 point;
        float radius;
        bool hit;
        Vec3 position;
        float distance;
    };
    // Island A's east edge is at x = 10 - 0.4 = 9.6, so (11, 0, 2) is 1.4 from the mesh; the
    // mesh lying up to 0.1 above the floor makes a point 0.5 above it 0.4 to 0.5 away.
    const Case cases[] = {
        {{5, 0.5f, 2}, 1, true, {5, 0, 2}, 0.45f},
        {{5, 3, 2}, 2, false, {}, 0},
        {{11, 0, 2}, 1, false, {}, 0},
        {{11, 0, 2}, 2, true, {9.6f, 0, 2}, 1.4f},
        {{5, 0, 2}, -1, false, {}, 0},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(mesh->SamplePosition(c.point, c.radius, hit), c.hit) << c.point.x << " r " << c.radius;
        EXPECT_EQ(hit.hit, c.hit);
        if (!c.hit)
            continue;
        EXPECT_NEAR(hit.position.x, c.position.x, kCell);
        ExpectOnSurface(hit.position.y, c.position.y);
        EXPECT_NEAR(hit.position.z, c.position.z, kCell);
        EXPECT_NEAR(hit.distance, c.distance, kCell);
    }
}

TEST_F(FixtureQueries, EdgesOutlineTheMesh) {
    // Every polygon has at least three edges and the outline has at least the rectangle of each
    // of the four separate walkable areas (two islands, the ledge top, the platform).
    int outer = 0;
    for (const NavMesh::Edge& e : mesh->Edges())
        outer += e.outer ? 1 : 0;
    EXPECT_GE(outer, 4 * 4);
    EXPECT_GE(int(mesh->Edges().size()), mesh->PolygonCount() * 3 / 2);
}

}  // namespace
}  // namespace lk::test
