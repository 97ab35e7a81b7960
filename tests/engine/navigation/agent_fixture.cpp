/*
 * Bakes the fixture level once per suite into a static mesh, then gives each test a new world
 * using it. The helpers need the world that SetUp makes; calling SetUp again replaces that world.
 */
#include "tests/engine/navigation/agent_fixture.h"

namespace lk::test {

std::shared_ptr<NavMesh> AgentWorld::fixtureMesh;

void AgentWorld::SetUpTestSuite() {
    const TriangleSoup level = FixtureLevel();
    fixtureMesh = BakeNavMesh(level.vertices, level.indices, FixtureSettings()).mesh;
}

void AgentWorld::SetUp() {
    ASSERT_TRUE(fixtureMesh);
    WorldOptions options;
    options.contentRoot = LK_SOURCE_DIR "/tests/content/navigation";
    world = std::make_unique<World>(options);
    Nav().SetCacheFolder("");
    Nav().SetMesh(fixtureMesh);
}

NavMeshAgent& AgentWorld::MakeAgent(Vec3 at) {
    SceneObject& object = world->CreateObject("Agent");
    object.SetPosition(at);
    NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
    agent.radius = FixtureSettings().agentRadius;
    return agent;
}

void AgentWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        world->Step(kFrame);
}

int AgentWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
    int frames = 0;
    // The limit is tested first, so after the last allowed frame done is not asked again and the
    // result is maxFrames.
    while (frames < maxFrames && !done()) {
        world->Step(kFrame);
        ++frames;
    }
    return frames;
}

}  // namespace lk::test
