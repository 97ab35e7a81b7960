// NavMeshSurface and NavMeshAgent loaded from a scene file, baking from the physics colliders.
#include <gtest/gtest.h>

#include <regex>

#include "engine/core.h"
#include "engine/navigation.h"
#include "tests/engine/navigation/test_folder.h"

namespace lk::test {
namespace {

// Loads small scenes into a real World and checks both ends of navigation: a surface bakes its
// mesh or takes it from the cache, and an agent walks on that mesh as the world is stepped at 60
// Hz. Each test begins with Load, which builds the world and brings in the scene. Results are read
// from the components, the Navigation service or the JSON scene dump.
constexpr float kFrame = 1.0f / 60;
constexpr float kRadius = 0.4f, kCell = 0.1f;

// Sets its agent's destination in Awake, as game code does at creation, so it asks for the mesh
// before a surface later in the scene has had its own Awake.
class DestinationOnAwake : public Behaviour {
    LK_BEHAVIOUR(DestinationOnAwake)
public:
    Vec3 target{0};
    // Keeps SetDestination's answer, because Awake has already run by the time Load returns to the
    // test.
    bool accepted = false;
    void Reflect(FieldVisitor& v) override {
        v.Editor("target", target);
        v.State("accepted", accepted);
    }
    void Awake() override { accepted = GetComponent<NavMeshAgent>()->SetDestination(target); }
};
LK_REGISTER_BEHAVIOUR(DestinationOnAwake)

// The footprints of the scene's obstacles (tests/content/navigation/patrol.yaml).
struct Footprint {
    const char* name;
    // Ranges on the ground plane; the inside test needs x0 < x1 and z0 < z1.
    float x0, x1, z0, z1;
};
constexpr Footprint kObstacles[] = {
    {"Wall", -6, 3, -0.2f, 0.2f},
    {"Pillar", -0.5f, 0.5f, -4.5f, -3.5f},
    {"Crate", -2.75f, -1.25f, 2.25f, 3.75f},
};

class PatrolScene : public ::testing::Test {
protected:
    // A fresh world with the scene loaded, its surface baking into this test's cache folder.
    void Load(const char* scene = "tests/content/navigation/patrol.yaml") {
        WorldOptions options;
        options.contentRoot = LK_SOURCE_DIR "/tests/content/navigation";
        // A second Load destroys the previous world, so agent and surface references taken before
        // it must not be used afterwards.
        world = std::make_unique<World>(options);
        // Must come before the scene loads, since the surface looks for its mesh and bakes during
        // loading.
        world->GetService<Navigation>().SetCacheFolder(cacheFolder.Path().string());
        std::string error;
        ASSERT_TRUE(world->LoadSceneNow(scene, error)) << error;
    }
    NavMeshAgent& Patroller() { return *world->FindByName("Patroller")->GetComponent<NavMeshAgent>(); }
    NavMeshSurface& Surface() { return *world->FindByName("Level")->GetComponent<NavMeshSurface>(); }

    // Declared before the world so that it is destroyed after it. It lasts the whole test, which
    // lets a second Load find what the first one wrote.
    TestFolder cacheFolder;
    std::unique_ptr<World> world;
};

// The patroller's position as the scene dump shows it.
Vec3 DumpedPosition(const World& world) {
    const std::string json = DumpSceneJson(world);
    std::smatch m;
    // The lazy matches take the first position after the Patroller's path. A dot does not match a
    // newline, so both must be on one line of the dump.
    const std::regex re(R"re("path":"Patroller".*?"position":\[([-0-9.e]+),([-0-9.e]+),([-0-9.e]+)\])re");
    if (!std::regex_search(json, m, re))
        return Vec3(std::nanf(""));
    // Reached only on a match; otherwise the NaN returned above makes the caller's distance check
    // fail, as no comparison with NaN holds.
    return {std::stof(m[1]), std::stof(m[2]), std::stof(m[3])};
}

TEST_F(PatrolScene, AgentPatrolsBetweenThePointsAroundTheObstacles) {
    Load();
    NavMeshAgent& agent = Patroller();
    ASSERT_TRUE(agent.IsOnNavMesh()) << "placed although it came before the surface";
    const char* route[] = {"PointB", "PointC", "PointA", "PointB"};
    for (const char* name : route) {
        const Vec3 point = world->FindByName(name)->Position();
        ASSERT_TRUE(agent.SetDestination(point)) << name;
        EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::PathComplete) << name;
        int frames = 0;
        // Allows 20 seconds a leg; arrival shows as the agent no longer having a path.
        for (; frames < 1200 && agent.HasPath(); ++frames) {
            world->Step(kFrame);
            const Vec3 p = agent.Object().Position();
            // The mesh keeps the agent's centre a radius away from every obstacle (less a cell).
            for (const Footprint& f : kObstacles) {
                // Each footprint grows by 0.4 - 0.1 = 0.3, so the Pillar forbids x -0.8..0.8 with
                // z -4.8..-3.2.
                const bool inside = p.x > f.x0 - kRadius + kCell && p.x < f.x1 + kRadius - kCell &&
                                    p.z > f.z0 - kRadius + kCell && p.z < f.z1 + kRadius - kCell;
                EXPECT_FALSE(inside) << "inside " << f.name << " at " << p.x << ", " << p.z << " going to "
                                     << name;
            }
        }
        EXPECT_LT(frames, 1200) << name;
        const Vec3 dumped = DumpedPosition(*world);
        // Height is left out, so only the ground distance counts.
        const float off = glm::length(Vec2(dumped.x - point.x, dumped.z - point.z));
        EXPECT_LE(off, agent.stoppingDistance + 0.01f)
            << name << " dumped at " << dumped.x << ", " << dumped.z;
    }
}

TEST_F(PatrolScene, AnAgentAskingBeforeTheSurfaceAwakesGetsTheMesh) {
    Load("tests/content/navigation/destination_on_awake.yaml");
    EXPECT_TRUE(world->FindByName("Patroller")->GetComponent<DestinationOnAwake>()->accepted);
    NavMeshAgent& agent = Patroller();
    EXPECT_TRUE(agent.HasPath());
    for (int i = 0; i < 600 && agent.HasPath(); ++i)
        world->Step(kFrame);
    EXPECT_LT(glm::length(Vec2(agent.Object().Position().x - 4, agent.Object().Position().z - 4)), 0.01f);
}

TEST_F(PatrolScene, SecondLoadTakesTheMeshFromTheCache) {
    Load();
    EXPECT_GT(Surface().Mesh()->PolygonCount(), 0);
    NavMeshPath first, second;
    // The straight line between these points crosses the Wall, so the path has to bend and gives
    // corners worth comparing.
    world->GetService<Navigation>().CalculatePath({-4, 0, -4}, {-4, 0, 4}, first);
    Load();
    world->GetService<Navigation>().CalculatePath({-4, 0, -4}, {-4, 0, 4}, second);
    EXPECT_EQ(first.corners, second.corners);
    // Equal corners alone would not prove a cache hit, as a fresh bake of the same level could
    // give them too.
    EXPECT_NE(DumpSceneJson(*world).find(R"("fromCache":true)"), std::string::npos);
}

TEST_F(PatrolScene, ShowDebugDrawsTheMeshEachFrame) {
    Load();
    DebugLines& lines = world->GetService<DebugLines>();
    world->Step(kFrame);
    EXPECT_TRUE(lines.Lines().empty());
    Surface().showDebug = true;
    world->Step(kFrame);
    // One line is expected for each mesh edge; the step before, with the flag off, shows that
    // nothing else draws.
    EXPECT_EQ(lines.Lines().size(), Surface().Mesh()->Edges().size());
}

TEST_F(PatrolScene, ABakeThatFailsIsAnErrorNamingTheSurface) {
    // Capturing starts before Load because the failure is logged while the scene loads. The load
    // itself still succeeds, leaving the service without a mesh and the agent refusing
    // destinations.
    Log::Capture log;
    Load("tests/content/navigation/bad_surface.yaml");
    EXPECT_TRUE(log.Contains("NavMeshSurface on 'Level': no navigation mesh: agentHeight", LogLevel::Error));
    EXPECT_FALSE(world->GetService<Navigation>().Mesh());
    EXPECT_FALSE(Patroller().SetDestination({0, 0, 0}));
}

}  // namespace
}  // namespace lk::test
