// The baker on plain triangles: what counts as walkable, and input it must refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/navigation/levels.h"

namespace lk::test {
namespace {

// A 4 x 4 floor: a quad wound one way or the other.
TriangleSoup Floor(bool facingUp) {
    TriangleSoup s;
    // Both floors get the same four corners in the same order; AddQuad compares their normal with
    // the last argument and swaps the triangle indices if needed, so the two soups differ in
    // winding alone.
    s.AddQuad({0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}, facingUp ? kUp : -kUp);
    return s;
}

TEST(NavMeshBake, OnlyFacesWoundUpwardAreWalkable) {
    // (0,0,0) (0,0,1) (1,0,0): cross((0,0,1), (1,0,0)) = (0, 1, 0), so this order faces up.
    const Vec3 up = glm::cross(Vec3(0, 0, 1) - Vec3(0), Vec3(1, 0, 0) - Vec3(0));
    ASSERT_EQ(up, kUp);
    const TriangleSoup floor = Floor(true), flipped = Floor(false);
    const NavMeshBakeResult good = BakeNavMesh(floor.vertices, floor.indices, FixtureSettings());
    ASSERT_TRUE(good.mesh) << good.error;
    EXPECT_GT(good.mesh->PolygonCount(), 0);
    const NavMeshBakeResult bad = BakeNavMesh(flipped.vertices, flipped.indices, FixtureSettings());
    EXPECT_FALSE(bad.mesh);
    EXPECT_NE(bad.error.find("nothing is walkable"), std::string::npos) << bad.error;
}

TEST(NavMeshBake, SlopesSteeperThanTheLimitAreNotWalkable) {
    // A ramp rising 2 over a run of 4: 26.6 degrees, walkable under a 45-degree limit, not under 20.
    TriangleSoup ramp;
    // The four corners lie in one plane, so both triangles have the same slope, atan(2 / 4), and
    // the limit accepts or refuses the ramp as a whole.
    ramp.AddQuad({0, 0, 0}, {4, 0, 0}, {4, 2, 4}, {0, 2, 4}, kUp);
    NavMeshBuildSettings settings = FixtureSettings();
    EXPECT_TRUE(BakeNavMesh(ramp.vertices, ramp.indices, settings).mesh);
    settings.agentMaxSlope = 20;
    EXPECT_FALSE(BakeNavMesh(ramp.vertices, ramp.indices, settings).mesh);
}

TEST(NavMeshBake, RefusesBadInputWithAReason) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The reason is a fragment that must occur in the bake's error, so a refusal on other grounds
    // still fails the case.
    struct Case {
        const char* name;
        std::vector<Vec3> vertices;
        std::vector<uint32_t> indices;
        NavMeshBuildSettings settings;
        const char* reason;
    };
    const TriangleSoup floor = Floor(true);
    const NavMeshBuildSettings ok = FixtureSettings();
    // Each copy starts from settings that bake and has one field spoilt, so the error can be put
    // down to that field.
    NavMeshBuildSettings zeroCell = ok, lowHeight = ok, vertical = ok, noRadius = ok;
    zeroCell.cellSize = 0;
    lowHeight.agentHeight = 0.2f;  // two cells of 0.1; Recast needs three
    vertical.agentMaxSlope = 90;
    noRadius.agentRadius = 0;
    // The numbers in the reasons are positions, not values: in 0, 1, 7 the bad entry is the 7 at
    // index 2, as the floor has only vertices 0 to 3. The partial triangle has four indices, one
    // more than a whole triangle.
    const Case cases[] = {
        {"NaN vertex", {{0, 0, 0}, {0, nan, 1}, {1, 0, 0}}, {0, 1, 2}, ok, "vertex 1"},
        {"huge vertex", {{0, 0, 0}, {0, 0, 1e9f}, {1, 0, 0}}, {0, 1, 2}, ok, "vertex 1"},
        {"index past the end", floor.vertices, {0, 1, 7}, ok, "index 2"},
        {"partial triangle", floor.vertices, {0, 1, 2, 0}, ok, "whole triangles"},
        {"no triangles", {}, {}, ok, "no triangles"},
        {"zero cell size", floor.vertices, floor.indices, zeroCell, "cellSize"},
        {"agent under three cells", floor.vertices, floor.indices, lowHeight, "agentHeight"},
        {"vertical slope", floor.vertices, floor.indices, vertical, "agentMaxSlope"},
        {"zero radius", floor.vertices, floor.indices, noRadius, "agentRadius"},
    };
    for (const Case& c : cases) {
        const NavMeshBakeResult r = BakeNavMesh(c.vertices, c.indices, c.settings);
        EXPECT_FALSE(r.mesh) << c.name;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
    }
}

}  // namespace
}  // namespace lk::test
