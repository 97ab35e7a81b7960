#pragma once
// The game scene loaded once for a suite, with a walker: a capsule controller the size of the
// player (2 high, 0.8 wide, steps of 0.3, slopes to 45°) moved the way the player's body moves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/physics.h"
#include "tools/house/house_plan.h"

namespace house::test {

using lk::Vec3;

inline constexpr float kFrame = 1.0f / 60;
inline constexpr float kWalkSpeed = 2.5f;
inline constexpr float kFallSpeed = 9.81f;  // the body falls at a constant speed

class HouseScene : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    lk::World& world() { return *world_; }
    lk::Physics& physics() { return world_->GetService<lk::Physics>(); }
    /// The scene object of that name; fails the test when there is none.
    lk::SceneObject& Named(const std::string& name);

    /// A player-sized controller with its pivot at its feet, destroyed with the test.
    lk::CharacterController& Walker(Vec3 feet);
    /// Walks through the points in turn, falling as the body does; false when a point is not
    /// reached in twice the time a straight walk would take (the walker then stays where it stuck).
    bool WalkTo(lk::CharacterController& walker, const std::vector<Vec3>& points);
    static std::string Where(const lk::CharacterController& walker);
    /// Lets the walker fall where it stands for `seconds`.
    void Fall(lk::CharacterController& walker, float seconds);
    /// The first obstacle straight below `from`, or null.
    lk::SceneObject* FloorBelow(Vec3 from, float* distance = nullptr);

    void TearDown() override;

    static inline std::unique_ptr<lk::World> world_;
    static inline std::vector<lk::Log::Line> loadLines_;
    std::vector<lk::SceneObject*> walkers_;
};

}  // namespace house::test
