// The test scenes under tests/content/physics, loaded as the game loads content.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core.h"
#include "engine/physics.h"
#include "tests/support/temp_folder.h"

namespace lk {

/// Walks its controller along +Z the way the player's body does: the move, then a fall of 9.81
/// units per second with no speed kept between frames.
class CorridorWalker : public Behaviour {
    LK_BEHAVIOUR(CorridorWalker)
public:
    float speed = 3;
    int groundedFrames = 0, frames = 0;
    void Reflect(FieldVisitor& v) override { v.Editor("speed", speed); }
    void Update() override {
        auto* controller = GetComponent<CharacterController>();
        const float dt = GetWorld().GetTime().deltaTime;
        controller->Move({0, 0, speed * dt});
        controller->Move({0, -9.81f * dt, 0});
        ++frames;
        groundedFrames += controller->IsGrounded() ? 1 : 0;
    }
};
LK_REGISTER_BEHAVIOUR(CorridorWalker)

namespace {

constexpr float kSkin = 0.02f;
const float kSlope = 20 * 3.14159265f / 180;

World MakeWorld() {
    WorldOptions o;
    o.contentRoot = LK_SOURCE_DIR "/tests/content/physics";
    return World(o);
}

void Load(World& world, const char* scene) {
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(std::string(LK_SOURCE_DIR "/tests/content/physics/") + scene, error))
        << error;
}

// Whether one of the object's axes points straight up: a box at rest lies on a face.
bool LiesFlat(const SceneObject& o) {
    for (Vec3 axis : {kRight, kUp, kForward})
        if (std::abs(glm::dot(o.Rotation() * axis, kUp)) > std::cos(2 * 3.14159265f / 180))
            return true;
    return false;
}

TEST(PhysicsScenes, ADroppedItemFallsOntoTheFloorAndComesToRest) {
    World world = MakeWorld();
    Load(world, "dropped_item.yaml");
    SceneObject* item = world.FindByName("Item");
    SceneObject* book = world.FindByName("Book");
    ASSERT_TRUE(item && book);
    Rigidbody& body = *item->GetComponent<Rigidbody>();
    int frames = 0;
    while (!(body.IsSleeping() && book->GetComponent<Rigidbody>()->IsSleeping()) && frames++ < 400) {
        world.Step(1 / 60.0f);
    }
    ASSERT_LT(frames, 400) << "still moving after 6.7 s";
    // On a face: its centre is half a side above the floor, 0.05, 0.08 or 0.15.
    EXPECT_TRUE(LiesFlat(*item));
    const float y = item->Position().y;
    EXPECT_TRUE(std::abs(y - 0.05f) < 0.01f || std::abs(y - 0.08f) < 0.01f || std::abs(y - 0.15f) < 0.01f)
        << y;
    EXPECT_LT(glm::length(Vec3(item->Position().x, 0, item->Position().z) - Vec3(0.3f, 0, 0.2f)), 1);
    // The book lies on its cover on the table top (y 0.8), half its 0.04 thickness above it.
    EXPECT_NEAR(book->Position().y, 0.82f, 0.005f);
    EXPECT_GT(std::abs(glm::dot(book->Rotation() * kUp, kUp)), std::cos(2 * 3.14159265f / 180));
}

TEST(PhysicsScenes, ThePlayerWalksTheCorridorOverTheStepAndUpTheSlope) {
    World world = MakeWorld();
    Load(world, "corridor.yaml");
    SceneObject* player = world.FindByName("Player");
    ASSERT_TRUE(player);
    // Where the feet should be over the ground at z: on a slope a ball of radius r touches it at
    // its normal, so the lowest point of the capsule hovers r/cos(a) − r above the surface.
    const float r = 0.4f;
    auto expected = [&](float z) -> float {
        if (z < 4 - r)
            return 0;
        if (z > 4 && z < 8 - r)
            return 0.2f;
        if (z > 8.3f && z < 11.3f)
            return 0.2f + (z - 8) * std::tan(kSlope) + r / std::cos(kSlope) - r;
        if (z > 12.2f)
            return 1.568f;
        return -1;  // an edge: no exact height
    };
    float lowestGap = 1;
    for (int i = 0; i < 8 * 60; ++i) {
        world.Step(1 / 60.0f);
        const Vec3 p = player->Position();
        const float ground = expected(p.z);
        if (ground < 0)
            continue;
        EXPECT_NEAR(p.y, ground + kSkin, 0.03f) << "at z " << p.z;
        lowestGap = std::min(lowestGap, p.y - ground);
    }
    EXPECT_GE(lowestGap, 0) << "sank into the ground";
    // Stopped by the end wall (face at 16.4), a radius and a skin away, standing on the landing.
    EXPECT_NEAR(player->Position().z, 16.4f - r, 2 * kSkin);
    EXPECT_NEAR(player->Position().x, 0, 1e-3f);
    const auto& walker = *player->GetComponent<CorridorWalker>();
    EXPECT_GE(walker.groundedFrames, walker.frames - 2);
}

TEST(PhysicsScenes, BadFieldsNameTheFileAndLine) {
    const std::string path = test::ProcessTempFolder().File("bad-fields.yaml");
    std::ofstream(path)
        << "objects:\n  - name: A\n    components:\n      - type: BoxCollider\n        sise: [1, 1, 1]\n";
    World world = MakeWorld();
    std::string error;
    EXPECT_FALSE(world.LoadSceneNow(path, error));
    EXPECT_EQ(error.rfind(path + ":5: ", 0), 0u) << error;
    EXPECT_NE(error.find("unknown field 'sise' on BoxCollider (fields: isTrigger, center, size)"),
              std::string::npos)
        << error;
}

}  // namespace
}  // namespace lk
