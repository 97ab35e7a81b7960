#pragma once
// A headless world on the fixture level (levels.h) for the agent and service tests.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core.h"
#include "engine/navigation.h"
#include "tests/engine/navigation/levels.h"

namespace lk::test {

inline constexpr float kFrame = 1.0f / 60;

class AgentWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite() { fixtureMesh.reset(); }
    void SetUp() override;
    void TearDown() override { world.reset(); }

    Navigation& Nav() { return world->GetService<Navigation>(); }
    /// An agent on a new object at `at`, with the fixture agent's radius.
    NavMeshAgent& MakeAgent(Vec3 at);
    void Step(int frames = 1);
    /// Steps until `done` holds, at most `maxFrames`; returns the frames stepped.
    int StepUntil(const std::function<bool()>& done, int maxFrames);

    static std::shared_ptr<NavMesh> fixtureMesh;
    std::unique_ptr<World> world;
};

}  // namespace lk::test
