// Ray casts, sphere casts and overlaps of the Simulation, on shapes placed along +Z.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sim_fixture.h"

namespace lk::physics::testing {
namespace {

using QueriesTest = SimFixture;

const Vec3 kOrigin{0, 0, 0};
const Vec3 kAlongZ{0, 0, 1};
const float kQuarterTurn = std::numbers::pi_v<float> / 2;

ShapeDesc Mesh(const char* primitive) {
    ShapeDesc s;
    s.type = ShapeType::Mesh;
    s.mesh = FindPrimitiveMesh(primitive);
    return s;
}

// Triangles from code: a copy of a primitive's, so it collides as triangles, not as the solid.
ShapeDesc Triangles(const char* primitive) {
    ShapeDesc s;
    s.type = ShapeType::Mesh;
    s.mesh = std::make_shared<TriangleMesh>(*FindPrimitiveMesh(primitive));
    return s;
}

TEST_F(QueriesTest, RayMeetsEachShapeWhereItsSurfaceIs) {
    struct Case {
        const char* name;
        ShapeDesc shape;
        Quat rotation;
        float distance;  // from the origin to the surface, along +Z, the target's centre at z = 5
    };
    const Quat none{1, 0, 0, 0};
    const Case cases[] = {
        {"box", Box(Vec3(1)), none, 4.5f},
        {"box turned 45° about Y", Box(Vec3(1)), glm::angleAxis(kQuarterTurn / 2, kUp), 5 - std::sqrt(0.5f)},
        {"sphere", Ball(0.5f), none, 4.5f},
        {"capsule along Y", Pill(0.5f, 2, 1), none, 4.5f},
        {"capsule along Z", Pill(0.5f, 2, 2), none, 4},  // its near cap ends at 5 − 2/2
        {"cube primitive", Mesh("box"), none, 4.5f},
        {"cube of triangles", Triangles("box"), none, 4.5f},
        {"plane facing the ray", Mesh("plane"), glm::angleAxis(-kQuarterTurn, Vec3(1, 0, 0)), 5},
        {"square of triangles facing the ray", Triangles("plane"),
         glm::angleAxis(-kQuarterTurn, Vec3(1, 0, 0)), 5},
        {"cylinder primitive", Mesh("cylinder"), none, 4.5f},
    };
    for (const Case& c : cases) {
        Simulation fresh;
        BodyDesc d;
        d.shape = c.shape;
        d.position = {0, 0, 5};
        d.rotation = c.rotation;
        d.user = &fresh;
        const BodyId target = fresh.AddBody(d);
        QueryHit hit;
        ASSERT_TRUE(fresh.Raycast(kOrigin, kAlongZ * 3.0f, 100, {}, hit))
            << c.name;  // any length of direction
        // Bullet's GJK ray cast on curved convex shapes stops within a few millimetres.
        EXPECT_NEAR(hit.distance, c.distance, 3e-3f) << c.name;
        EXPECT_NEAR(hit.point.z, c.distance, 3e-3f) << c.name;
        EXPECT_EQ(hit.body, target) << c.name;
        EXPECT_EQ(hit.user, &fresh) << c.name;
        EXPECT_LT(hit.normal.z, -0.5f) << c.name;  // faces back along the ray
        EXPECT_NEAR(glm::length(hit.normal), 1, 1e-4f) << c.name;
        EXPECT_FALSE(fresh.Raycast(kOrigin, kAlongZ, c.distance - 0.01f, {}, hit))
            << c.name << ": beyond reach";
    }
}

TEST_F(QueriesTest, RayIgnoresWhatItStartsInsideAndHitsAtZero) {
    struct Case {
        const char* name;
        ShapeDesc shape;
        Vec3 position;
    };
    const Case cases[] = {
        {"inside a box", Box(Vec3(2)), kOrigin},
        {"inside a sphere", Ball(1), kOrigin},
        {"inside a capsule", Pill(0.5f, 3, 2), kOrigin},
        {"inside a cube primitive", Mesh("box"), kOrigin},
        {"inside a cube of triangles (their back faces)", Triangles("box"), kOrigin},
        {"on a box's face, going in", Box(Vec3(1)), {0, 0, 0.5f}},
        {"the back of a square of triangles", Triangles("plane"), glm::vec3(0, 0, 2)},
    };
    for (const Case& c : cases) {
        Simulation fresh;
        BodyDesc enclosing;
        enclosing.shape = c.shape;
        enclosing.position = c.position;
        if (c.shape.type == ShapeType::Mesh && c.position.z > 0)
            enclosing.rotation = glm::angleAxis(kQuarterTurn, Vec3(1, 0, 0));
        fresh.AddBody(enclosing);
        BodyDesc beyond;
        beyond.shape = Box(Vec3(1));
        beyond.position = {0, 0, 10};
        const BodyId far = fresh.AddBody(beyond);
        QueryHit hit;
        ASSERT_TRUE(fresh.Raycast(kOrigin, kAlongZ, 100, {}, hit)) << c.name;
        EXPECT_EQ(hit.body, far) << c.name;
        EXPECT_NEAR(hit.distance, 9.5f, 1e-3f) << c.name;
    }
}

TEST_F(QueriesTest, ARayAlongTheFaceTwoBoxesShareMeetsThemBeforeAnyStep) {
    // A tread ending at z 4.1 and a landing starting there, both topped at y 3 (the house's stairs).
    Add(Box({1.2f, 3, 0.3f}), {1.3f, 1.5f, 3.95f});
    Add(Box({4, 0.2f, 1.9f}), {0, 2.9f, 5.05f});
    QueryHit hit;
    ASSERT_TRUE(sim.Raycast({1.3f, 3.85f, 4.1f}, {0, -1, 0}, 20, {}, hit));
    EXPECT_NEAR(hit.point.y, 3, 1e-4f);
}

TEST_F(QueriesTest, MasksAndTriggersChooseWhatRaysSee) {
    const BodyId nearTrigger = Add(Box(Vec3(1)), {0, 0, 3}, {Motion::Static, true, 0});
    const BodyId onLayer4 = Add(Box(Vec3(1)), {0, 0, 6}, {Motion::Static, false, 4});
    const BodyId plain = Add(Box(Vec3(1)), {0, 0, 9});
    struct Case {
        QueryFilter filter;
        BodyId expected;
    };
    const Case cases[] = {
        {{kAllLayers, true}, nearTrigger}, {{kAllLayers, false}, onLayer4},
        {{~(1u << 0), true}, onLayer4},  // layer 0 masked out: both the trigger and the last box
        {{~(1u << 4), false}, plain},      {{1u << 7, true}, BodyId{}},
    };
    for (const Case& c : cases) {
        QueryHit hit;
        const bool found = sim.Raycast(kOrigin, kAlongZ, 100, c.filter, hit);
        EXPECT_EQ(found, !c.expected.IsNone());
        if (found) {
            EXPECT_EQ(hit.body, c.expected) << c.filter.mask;
        }
    }
}

TEST_F(QueriesTest, RaycastAllGivesEachBodyOnceNearestFirst) {
    const BodyId far = Add(Box(Vec3(1)), {0, 0, 9});
    const BodyId near = Add(Box(Vec3(1)), {0, 0, 3});
    // One mesh body with two walls facing the ray, at z 5 and 7: the ray crosses both.
    auto walls = std::make_shared<TriangleMesh>();
    walls->vertices = {{-1, -1, 5}, {-1, 1, 5}, {1, 1, 5}, {1, -1, 5},
                       {-1, -1, 7}, {-1, 1, 7}, {1, 1, 7}, {1, -1, 7}};
    // Facing −Z: cross(v1 − v0, v2 − v0) = cross((0,2,0), (2,2,0)) = (0, 0, −4).
    walls->indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    ShapeDesc wallShape;
    wallShape.type = ShapeType::Mesh;
    wallShape.mesh = walls;
    const BodyId wallBody = Add(wallShape, kOrigin);
    QueryHit hits[5];
    ASSERT_EQ(sim.RaycastAll(kOrigin, kAlongZ, 100, {}, hits), 3);
    EXPECT_EQ(hits[0].body, near);
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
    EXPECT_EQ(hits[1].body, wallBody);
    EXPECT_NEAR(hits[1].distance, 5, 1e-3f);  // its nearer wall
    EXPECT_EQ(hits[2].body, far);
    EXPECT_NEAR(hits[2].distance, 8.5f, 1e-3f);
    // A short buffer keeps the nearest.
    ASSERT_EQ(sim.RaycastAll(kOrigin, kAlongZ, 100, {}, std::span(hits, 2)), 2);
    EXPECT_EQ(hits[0].body, near);
    EXPECT_EQ(hits[1].body, wallBody);
    EXPECT_EQ(sim.RaycastAll(kOrigin, kAlongZ, 4, {}, hits), 1);
    EXPECT_EQ(sim.RaycastAll(kOrigin, kAlongZ, 100, {}, std::span<QueryHit>()), 0);
}

TEST_F(QueriesTest, SphereCastStopsWhereTheSphereTouches) {
    const BodyId wall = Add(Box({4, 4, 1}), {0, 0, 5});   // near face at z 4.5
    const BodyId around = Add(Box(Vec3(0.4f)), kOrigin);  // the cast starts inside it
    QueryHit hit;
    ASSERT_TRUE(sim.SphereCast(kOrigin, kAlongZ, 0.5f, 100, {}, hit));
    EXPECT_EQ(hit.body, wall);
    EXPECT_NEAR(hit.distance, 4, 1e-3f);  // the sphere's front reaches 4.5 after 4.5 − 0.5
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_FALSE(sim.SphereCast(kOrigin, kAlongZ, 0.5f, 3.9f, {}, hit));
    EXPECT_FALSE(sim.SphereCast(kOrigin, kAlongZ, 0.5f, 100, {~1u, true}, hit));
    (void)around;
}

TEST_F(QueriesTest, OverlapSphereFindsWhatTouchesIt) {
    const BodyId box = Add(Box(Vec3(1)), {1.4f, 0, 0});  // near face at 0.9, inside radius 1
    const BodyId trigger = Add(Ball(0.5f), {0, 1.4f, 0}, {Motion::Static, true});  // 0.9 away
    Add(Ball(1), {0, 0, 2.05f});                                                   // 0.05 out of reach
    const BodyId other = Add(Pill(0.3f, 1), {-1.2f, 0, 0}, {Motion::Static, false, 2});
    BodyId found[8];
    struct Case {
        QueryFilter filter;
        int count;
    };
    const Case cases[] = {
        {{kAllLayers, true}, 3}, {{kAllLayers, false}, 2}, {{1u << 2, true}, 1}, {{0, true}, 0}};
    for (const Case& c : cases) {
        const int n = sim.OverlapSphere(kOrigin, 1, c.filter, found);
        EXPECT_EQ(n, c.count) << c.filter.mask << c.filter.includeTriggers;
    }
    const int n = sim.OverlapSphere(kOrigin, 1, {}, found);
    const std::span<BodyId> all(found, size_t(n));
    for (BodyId b : {box, trigger, other})
        EXPECT_NE(std::find(all.begin(), all.end(), b), all.end());
    EXPECT_EQ(sim.OverlapSphere(kOrigin, 1, {}, std::span(found, 2)), 2);  // as many as fit
}

}  // namespace
}  // namespace lk::physics::testing
