/*
 * Loads the house scene once per suite and moves player-sized capsules through it frame by frame.
 * The world is static, so whatever one test changes in it, such as an opened hatch or a swung
 * door, is still there for the next. Walkers belong to a single test: each is recorded as it is
 * made and destroyed in the teardown. Walking and falling both step the whole world before moving
 * the capsule, so doors and physics advance along with it.
 */
#include "house_fixture.h"

#include <cmath>

#include "engine/navigation.h"

namespace house::test {

void HouseScene::SetUpTestSuite() {
    // Must exist before the load: the lines kept below cover both loading and the first frame,
    // where behaviours start.
    lk::Log::Capture capture;
    world_ = std::make_unique<lk::World>();
    world_->GetService<lk::Navigation>().SetCacheFolder("");  // bake afresh, leave no files behind
    std::string error;
    ASSERT_TRUE(world_->LoadSceneNow("Scenes/Bazovaya", error)) << error;
    world_->Step(kFrame);  // starts every behaviour and runs the first fixed step
    loadLines_ = capture.Lines();
    // These tests walk bodies of their own through a still house: the player stands on the spawn
    // point and the enemy patrols the rooms.
    for (const char* tag : {"Player", "Enemy"})
        if (lk::SceneObject* body = world_->FindWithTag(tag))
            body->SetActive(false);
    world_->GetService<lk::Physics>().SyncTransforms();
}

void HouseScene::TearDownTestSuite() {
    world_.reset();
}

void HouseScene::TearDown() {
    for (lk::SceneObject* w : walkers_)
        world_->Destroy(*w);
    // The list needs no clearing, since gtest builds a new fixture object for each test.
    world_->Step(kFrame);
}

lk::SceneObject& HouseScene::Named(const std::string& name) {
    lk::SceneObject* o = world_->FindByName(name);
    if (!o) {
        ADD_FAILURE() << "no object named " << name;
        static lk::SceneObject* none = &world_->CreateObject("Missing");
        return *none;
    }
    return *o;
}

lk::CharacterController& HouseScene::Walker(Vec3 feet) {
    lk::SceneObject& body = world_->CreateObject("Walker");
    body.SetLayer(
        world_->Layers().NameToLayer("Player"));  // the player's body: swinging door panels let it by
    body.SetPosition(feet);
    lk::CharacterController& c = body.AddComponent<lk::CharacterController>();
    c.height = 2;
    c.radius = 0.4f;
    c.center = {0, 1, 0};
    walkers_.push_back(&body);
    physics().SyncTransforms();
    return c;
}

bool HouseScene::WalkTo(lk::CharacterController& walker, const std::vector<Vec3>& points) {
    lk::SceneObject& body = walker.Object();
    for (const Vec3& target : points) {
        auto flatDistance = [&] {
            const Vec3 d = target - body.Position();
            return std::hypot(d.x, d.z);
        };
        // Fixed from the distance at the start of the leg: 5 m at 2.5 m/s gives about 240 frames,
        // plus 60 spare so that short legs get time too.
        const int budget = int(2 * flatDistance() / kWalkSpeed / kFrame) + 60;
        for (int frame = 0; frame < budget && flatDistance() > 0.05f; ++frame) {
            world_->Step(kFrame);
            Vec3 d = target - body.Position();
            d.y = 0;
            const float step = std::min(kWalkSpeed * kFrame, flatDistance());
            walker.Move(glm::normalize(d) * step);
            walker.Move({0, -kFallSpeed * kFrame, 0});
        }
        // Only x and z count, so a walker on the wrong storey still passes; a test that cares
        // about height must check it afterwards.
        if (flatDistance() > 0.05f)
            return false;
    }
    Fall(walker, 0.2f);  // settle on the floor
    return true;
}

void HouseScene::Fall(lk::CharacterController& walker, float seconds) {
    // A fraction of a frame is dropped. Each frame falls about 0.16 m, so 0.2 s covers at most
    // about 2 m.
    for (int frame = 0; frame < int(seconds / kFrame); ++frame) {
        world_->Step(kFrame);
        walker.Move({0, -kFallSpeed * kFrame, 0});
    }
}

std::string HouseScene::Where(const lk::CharacterController& walker) {
    const Vec3 p = walker.Object().Position();
    return "the walker is at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
           std::to_string(p.z) + ")";
}

lk::SceneObject* HouseScene::FloorBelow(Vec3 from, float* distance) {
    lk::RaycastHit hit;
    const lk::LayerMask obstacles = world_->Layers().GetMask({"Obstacle"});
    // On a miss `distance` is left untouched.
    if (!physics().Raycast({from, {0, -1, 0}}, 20, hit, obstacles, lk::QueryTriggerInteraction::Ignore))
        return nullptr;
    if (distance)
        *distance = hit.distance;
    return hit.object;
}

}  // namespace house::test
