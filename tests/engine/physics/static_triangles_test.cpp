// The triangles the navigation bake gets: enabled, solid colliders that stand still.

#include <gtest/gtest.h>

#include "world_fixture.h"

namespace lk::test {
namespace {

using StaticTriangles = PhysicsWorld;

// Each object stands for one kind of collider or one reason to be left out, and the expected total
// is the sum of the counts noted beside them. An object wrongly taken in or dropped therefore
// changes the size of indices.
TEST_F(StaticTriangles, AreWhatStandsStillAndBlocks) {
    Floor();                                                                        // 12
    Object("Ball", {5, 1, 0}).AddComponent<SphereCollider>();                       // 48: 8 + 16 + 16 + 8
    Object("Post", {-5, 1, 0}).AddComponent<CapsuleCollider>();                     // 64: 8 + 3·16 + 8
    Object("Mat", {0, 0.01f, 5}).AddComponent<MeshCollider>().primitive = "plane";  // 2
    Body(Box("Lift", {0, 1, -5}, Vec3(1)), true);                                   // 12: kinematic stays
    Box("Zone", {0, 1, 0}, Vec3(2), true);                                          // a trigger
    Body(Box("Crate", {1, 3, 0}, Vec3(1)));                                         // dynamic
    Box("Off", {2, 1, 0}, Vec3(1)).SetEnabled(false);
    Box("Away", {3, 1, 0}, Vec3(1)).Object().SetActive(false);
    Box("Masked", {4, 1, 0}, Vec3(1)).Object().SetLayer(8);
    Object("Player", {6, 0, 0}).AddComponent<CharacterController>();
    std::vector<Vec3> vertices{{7, 7, 7}};  // appended after what is there
    std::vector<uint32_t> indices{0, 0, 0};
    // The mask has every bit set but bit 8, so Masked, on layer 8, is left out.
    CollectStaticTriangles(world, ~(1u << 8), vertices, indices);
    // 3 + 3·138 = 417: the placeholder triangle, then three indices for each collected one.
    ASSERT_EQ(indices.size(), 3u + 3u * (12 + 48 + 64 + 2 + 12));
    int floorTop = 0;
    for (size_t t = 3; t < indices.size(); t += 3) {
        const Vec3 a = vertices[indices[t]], b = vertices[indices[t + 1]], c = vertices[indices[t + 2]];
        const Vec3 n = glm::cross(b - a, c - a);
        // The floor's top corners lie at x = ±20, y = 0. Its side faces have a vertex at y = -1,
        // so just the two top triangles pass.
        if (a.y == 0 && b.y == 0 && c.y == 0 && std::abs(a.x) == 20) {
            EXPECT_GT(n.y, 0);  // walkable from above, as the bake reads it
            ++floorTop;
        }
    }
    EXPECT_EQ(floorTop, 2);
}

}  // namespace
}  // namespace lk::test
