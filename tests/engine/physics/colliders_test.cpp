// Colliders follow their objects: transform, scale, centre, layer, fields, active and enabled state.

#include <gtest/gtest.h>

#include "world_fixture.h"

namespace lk::test {
namespace {

using Colliders = PhysicsWorld;

const Ray kForward{{0, 0, 0}, {0, 0, 1}};

float DistanceAhead(Physics& physics, LayerMask mask = kAllLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::Include) {
    RaycastHit hit;
    return physics.Raycast(kForward, 100, hit, mask, triggers) ? hit.distance : -1;
}

TEST_F(Colliders, ShapesTakeTheirObjectsScaleRotationAndCentre) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> build;
        float distance;  // from the origin along +Z; the parent sits at z 10 with scale 2
    };
    const Case cases[] = {
        // Child at local z −1 (world 8); box centre −0.5 (world 7), half extent 0.5·2: face at 6.
        {"box",
         [](SceneObject& o) {
             auto& box = o.AddComponent<BoxCollider>();
             box.center = {0, 0, -0.5f};
         },
         6},
        // Radius 0.5 times the largest scale 2·3: the sphere at 8 reaches back to 5.
        {"sphere",
         [](SceneObject& o) {
             o.SetLocalScale({1, 3, 1});
             o.AddComponent<SphereCollider>();
         },
         5},
        // Along local Z: height 2·2 = 4, so its near cap ends at 8 − 2.
        {"capsule",
         [](SceneObject& o) {
             auto& capsule = o.AddComponent<CapsuleCollider>();
             capsule.direction = 2;
         },
         6},
        // Turned 90° about Y, a capsule along X lies along Z.
        {"turned capsule",
         [](SceneObject& o) {
             o.SetLocalEulerAngles({0, 90, 0});
             o.AddComponent<CapsuleCollider>().direction = 0;
         },
         6},
        {"mesh cube", [](SceneObject& o) { o.AddComponent<MeshCollider>().primitive = "box"; }, 7},
    };
    for (const Case& c : cases) {
        World fresh(Options());
        SceneObject& parent = fresh.CreateObject("Parent");
        parent.SetPosition({0, 0, 10});
        parent.SetLocalScale(Vec3(2));
        SceneObject& child = fresh.CreateObject("Child", &parent);
        child.SetLocalPosition({0, 0, -1});
        c.build(child);
        fresh.GetService<Physics>().SyncTransforms();  // fields set after AddComponent
        RaycastHit hit;
        ASSERT_TRUE(fresh.GetService<Physics>().Raycast(kForward, 100, hit)) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 3e-3f) << c.name;
        EXPECT_EQ(hit.object, &child) << c.name;
        EXPECT_EQ(hit.collider, child.GetComponent<Collider>()) << c.name;
    }
}

TEST_F(Colliders, TheyFollowChangesAtTheNextStep) {
    BoxCollider& box = Box("Box", {0, 0, 5}, Vec3(1));
    EXPECT_NEAR(DistanceAhead(physics()), 4.5f, 1e-3f);
    box.Object().SetPosition({0, 0, 8});
    EXPECT_NEAR(DistanceAhead(physics()), 4.5f, 1e-3f);  // queries see the last step...
    physics().SyncTransforms();                          // ...or an explicit sync
    EXPECT_NEAR(DistanceAhead(physics()), 7.5f, 1e-3f);
    box.size = Vec3(3);
    Frames(1);
    EXPECT_NEAR(DistanceAhead(physics()), 6.5f, 1e-3f);
    box.Object().SetLocalScale(Vec3(2));  // 3·2 = 6 wide
    Frames(1);
    EXPECT_NEAR(DistanceAhead(physics()), 5, 1e-3f);
    box.Object().SetLayer(8);
    Frames(1);
    EXPECT_LT(DistanceAhead(physics(), ~(1u << 8)), 0);
    box.isTrigger = true;
    Frames(1);
    EXPECT_LT(DistanceAhead(physics(), kAllLayers, QueryTriggerInteraction::Ignore), 0);
    EXPECT_NEAR(DistanceAhead(physics()), 5, 1e-3f);
}

TEST_F(Colliders, SwitchingOffTakesThemOutAtOnce) {
    BoxCollider& box = Box("Box", {0, 0, 5}, Vec3(1));
    box.SetEnabled(false);
    EXPECT_LT(DistanceAhead(physics()), 0);
    box.SetEnabled(true);
    EXPECT_NEAR(DistanceAhead(physics()), 4.5f, 1e-3f);
    box.Object().SetActive(false);
    EXPECT_LT(DistanceAhead(physics()), 0);
    box.Object().SetActive(true);
    world.Destroy(box.Object());
    Frames(1);
    EXPECT_LT(DistanceAhead(physics()), 0);
}

TEST_F(Colliders, MeshesComeFromCodeOrPrimitives) {
    MeshCollider& mesh = Object("Ramp", {0, 0, 0}).AddComponent<MeshCollider>();
    const Vec3 vertices[] = {{-1, -1, 3}, {-1, 1, 3}, {1, 1, 3}, {1, -1, 3}};
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3, 0, 1, 99};  // the last triangle is broken: dropped
    mesh.SetTriangles(vertices, indices);
    Frames(1);
    EXPECT_NEAR(DistanceAhead(physics()), 3, 1e-3f);
    // Checked at creation: an object made inactive gets its creation when first activated.
    Log::Capture log;
    SceneObject& later = world.CreateObject("Later");
    later.SetActive(false);
    later.AddComponent<MeshCollider>().primitive = "cone";
    later.SetActive(true);
    EXPECT_TRUE(log.Contains("MeshCollider on 'Later': unknown primitive 'cone' (box, cylinder, plane)",
                             LogLevel::Error));
}

TEST_F(Colliders, TheLayerMatrixComesFromTheProject) {
    // tests/content/physics/project.yaml: Player and Item never touch.
    const int player = world.Layers().NameToLayer("Player"), item = world.Layers().NameToLayer("Item");
    ASSERT_GE(player, 0);
    ASSERT_GE(item, 0);
    BoxCollider& ledge = Box("Ledge", {0, 2, 0}, {2, 0.2f, 2});
    ledge.Object().SetLayer(player);
    Floor();
    BoxCollider& crate = Box("Crate", {0, 3, 0}, Vec3(0.4f));
    crate.Object().SetLayer(item);
    Body(crate);
    BoxCollider& rock = Box("Rock", {0.5f, 3, 0}, Vec3(0.4f));
    Body(rock);
    Frames(100);
    EXPECT_NEAR(crate.Object().Position().y, 0.2f, 0.02f);  // through the ledge onto the floor
    EXPECT_NEAR(rock.Object().Position().y, 2.3f, 0.02f);   // stopped by the ledge
}

TEST_F(Colliders, QueriesNameTheColliderAndItsObject) {
    BoxCollider& zone = Box("Zone", {0, 0, 3}, Vec3(1), true);
    BoxCollider& wall = Box("Wall", {0, 0, 6}, Vec3(1));
    physics().SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(physics().Linecast({0, 0, 0}, {0, 0, 10}, hit));
    EXPECT_EQ(hit.collider, &zone);
    EXPECT_FALSE(physics().Linecast({0, 0, 0}, {0, 0, 2}, hit));
    ASSERT_TRUE(physics().Linecast({0, 0, 0}, {0, 0, 10}, hit, kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, &wall);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    RaycastHit all[4];
    ASSERT_EQ(physics().RaycastAll(kForward, 100, all), 2);
    EXPECT_EQ(all[0].object, &zone.Object());
    EXPECT_EQ(all[1].object, &wall.Object());
    ASSERT_TRUE(physics().SphereCast(kForward, 0.5f, 100, hit, kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
    Collider* near[4];
    ASSERT_EQ(physics().OverlapSphere({0, 0, 4.5f}, 1.2f, near), 2);
    EXPECT_EQ(physics().OverlapSphere({0, 0, 4.5f}, 1.2f, near, kAllLayers, QueryTriggerInteraction::Ignore),
              1);
    EXPECT_EQ(near[0], &wall);
}

TEST_F(Colliders, ABoxsWorldBoundsFollowItsObjectsPoseAndItsCentre) {
    SceneObject& parent = world.CreateObject("Parent");
    parent.SetPosition({10, 0, 0});
    parent.SetLocalScale(Vec3(2));
    SceneObject& child = world.CreateObject("Child", &parent);
    child.SetLocalEulerAngles({0, 90, 0});
    BoxCollider& box = child.AddComponent<BoxCollider>();
    box.center = {1, 0, 0};
    box.size = {2, 1, 4};
    // Scaled by 2: 4 x 2 x 8 around a centre 2 along the child's x. Turned 90 degrees about Y the
    // child's x points to world -z and its z to world +x, so the box spans 8 along x and 4 along
    // z around (10, 0, -2).
    const Bounds b = box.WorldBounds();
    EXPECT_NEAR(glm::distance(b.min, Vec3(6, -1, -4)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(b.max, Vec3(14, 1, 0)), 0, 1e-4f);
    EXPECT_TRUE(b.Contains({13.9f, 0.9f, -0.1f}));
    EXPECT_FALSE(b.Contains({10, 0, 0.1f}));
}

}  // namespace
}  // namespace lk::test
