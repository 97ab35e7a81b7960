// NavMeshAgent on the fixture level: arriving, speed and braking, warping, turning, and every
// operation of an agent that is switched off or off the mesh.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/navigation/agent_fixture.h"
#include "tests/support/allocation_counter.h"

namespace lk::test {
namespace {

using Agents = AgentWorld;

// Default agent: speed 3.5, acceleration 8, so one frame changes the speed by 8/60.
constexpr float kSpeed = 3.5f, kAcceleration = 8, kSpeedStep = kAcceleration * kFrame;

float Horizontal(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}
float Yaw(const SceneObject& o) {
    return glm::degrees(std::atan2(o.Forward().x, o.Forward().z));
}

// Braking from speed v at a over frames of dt: the speed drops by a·dt before each frame's move,
// so the frames cover dt·Σ(v - k·a·dt), which is v²/2a less about half a frame's move.
float BrakingDistance(float v) {
    return v * v / (2 * kAcceleration) - v * kFrame / 2;
}

TEST_F(Agents, ArrivesAndStaysWithoutEndlessApproach) {
    struct Case {
        float stoppingDistance;
        bool autoBraking;
        float restsFrom;  // horizontal distance from the destination once at rest
    };
    // A straight 6 m leg along +x in the south room, long enough to reach full speed (reached
    // after v²/2a = 0.77 m). Auto-braking stops exactly at the stopping distance; without it the
    // agent reaches the stopping point at full speed and coasts on for its braking distance.
    const Case cases[] = {
        {0, true, 0},
        {1, true, 1},
        {1, false, 1 - BrakingDistance(kSpeed)},
        {0, false, BrakingDistance(kSpeed)},
    };
    const Vec3 from{1, 0, 2}, to{7, 0, 2};
    for (const Case& c : cases) {
        SetUp();
        NavMeshAgent& agent = MakeAgent(from);
        agent.stoppingDistance = c.stoppingDistance;
        agent.autoBraking = c.autoBraking;
        ASSERT_TRUE(agent.SetDestination(to));
        EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::PathComplete);
        EXPECT_NEAR(agent.RemainingDistance(), 6, 0.05f);
        // 6 m at 3.5 plus speeding up and braking (v/a each): well under 3 s.
        const int frames = StepUntil([&] { return !agent.HasPath(); }, 180);
        EXPECT_LT(frames, 180) << c.stoppingDistance << " " << c.autoBraking;
        const Vec3 rest = agent.Object().Position();
        EXPECT_NEAR(Horizontal(rest, to), c.restsFrom, 0.01f) << c.stoppingDistance << " " << c.autoBraking;
        EXPECT_EQ(agent.Velocity(), Vec3(0));
        EXPECT_EQ(agent.RemainingDistance(), 0);
        Step(60);
        EXPECT_EQ(agent.Object().Position(), rest) << "moved after arriving";
    }
}

TEST_F(Agents, WalksAroundTheWallThroughTheWideDoor) {
    NavMeshAgent& agent = MakeAgent({5, 0, 2});
    ASSERT_TRUE(agent.SetDestination({5, 0, 8}));
    float walked = 0;
    Vec3 last = agent.Object().Position();
    StepUntil(
        [&] {
            const Vec3 p = agent.Object().Position();
            walked += glm::distance(p, last);
            last = p;
            // Within the wall's depth the agent is in the wide door (8..9.2 less the radius).
            if (p.z > 5 - 0.05f && p.z < 5.2f + 0.05f) {
                EXPECT_GT(p.x, 8.4f - 0.1f);
                EXPECT_LT(p.x, 8.8f + 0.1f);
            }
            return !agent.HasPath();
        },
        600);
    EXPECT_LT(Horizontal(agent.Object().Position(), {5, 0, 8}), 0.01f);
    // The straight line is 6; the detour through the door is about 4.5 + 4.4.
    EXPECT_GT(walked, 8.5f);
}

TEST_F(Agents, SpeedChangesAndTheStoppedFlagWorkAtTheAcceleration) {
    // A leg of nearly 9 m, so nothing here comes near the braking at its end.
    NavMeshAgent& agent = MakeAgent({0.6f, 0, 2.5f});
    agent.speed = 2;
    ASSERT_TRUE(agent.SetDestination({9.4f, 0, 2.5f}));
    Step(20);  // 2 / (8/60) = 15 frames to full speed
    EXPECT_NEAR(glm::length(agent.Velocity()), 2, 1e-3f);
    agent.speed = 4;
    Step(1);
    EXPECT_NEAR(glm::length(agent.Velocity()), 2 + kSpeedStep, 1e-3f);
    EXPECT_NEAR(glm::length(agent.DesiredVelocity()), 4, 1e-3f);
    Step(14);
    EXPECT_NEAR(glm::length(agent.Velocity()), 4, 1e-3f);

    agent.SetStopped(true);
    const float remainingAtStop = agent.RemainingDistance();
    Step(15);
    EXPECT_NEAR(glm::length(agent.Velocity()), 4 - 15 * kSpeedStep, 1e-3f);
    EXPECT_EQ(agent.DesiredVelocity(), Vec3(0));
    Step(20);  // 4 / (8/60) = 30 frames to a stop
    EXPECT_EQ(agent.Velocity(), Vec3(0));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_TRUE(agent.IsStopped());
    EXPECT_NEAR(agent.RemainingDistance(), remainingAtStop - BrakingDistance(4), 0.01f);

    agent.SetStopped(false);
    StepUntil([&] { return !agent.HasPath(); }, 600);
    EXPECT_LT(Horizontal(agent.Object().Position(), agent.Destination()), 0.01f);
}

TEST_F(Agents, DestinationsAreProjectedWithinTheExtents) {
    NavMeshAgent& agent = MakeAgent({5, 0, 8});
    // 1.5 above the floor is within the half-height 2 of the projection box.
    ASSERT_TRUE(agent.SetDestination({6, 1.5f, 8}));
    EXPECT_NEAR(agent.Destination().y, 0.05f, 0.051f);
    const Vec3 kept = agent.Destination();
    // 3 above is not; the call fails and the path stays.
    EXPECT_FALSE(agent.SetDestination({6, 3, 8}));
    EXPECT_EQ(agent.Destination(), kept);
    EXPECT_TRUE(agent.HasPath());
    // The ledge is on the mesh but out of reach: the agent walks as near as it can.
    EXPECT_TRUE(agent.SetDestination({2.5f, 1, 8}));
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::PathPartial);
}

TEST_F(Agents, WarpMovesAtOnceAndDropsThePath) {
    NavMeshAgent& agent = MakeAgent({1, 0, 2});
    agent.baseOffset = 1;
    ASSERT_TRUE(agent.SetDestination({7, 0, 2}));
    Step(10);
    ASSERT_TRUE(agent.Warp({16, 0.5f, 2}));  // island B
    const Vec3 at = agent.Object().Position();
    EXPECT_LT(Horizontal(at, {16, 0, 2}), 1e-3f);
    EXPECT_NEAR(at.y, 1.05f, 0.051f);  // the mesh (0 to 0.1 over the floor) plus baseOffset 1
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), Vec3(0));
    EXPECT_FALSE(agent.Warp({30, 0, 30}));
    EXPECT_EQ(agent.Object().Position(), at);
    // From island B, island A is out of reach.
    EXPECT_TRUE(agent.SetDestination({5, 0, 2}));
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::PathPartial);
}

TEST_F(Agents, AMoveBySomeoneElseKeepsTheDestination) {
    NavMeshAgent& agent = MakeAgent({1, 0, 2});
    ASSERT_TRUE(agent.SetDestination({7, 0, 2}));
    Step(10);
    agent.Object().SetPosition({1, 0, 4});
    Step(1);
    EXPECT_LT(Horizontal(agent.Object().Position(), {1, 0, 4}), 0.1f);
    EXPECT_TRUE(agent.HasPath());
    StepUntil([&] { return !agent.HasPath(); }, 600);
    EXPECT_LT(Horizontal(agent.Object().Position(), {7, 0, 2}), 0.01f);
}

TEST_F(Agents, TurnsTowardsItsMotionAtItsAngularSpeed) {
    for (bool update : {true, false}) {
        SetUp();
        NavMeshAgent& agent = MakeAgent({1, 0, 2});  // facing +z, walking to +x: a 90-degree turn
        agent.angularSpeed = 90;
        agent.updateRotation = update;
        ASSERT_TRUE(agent.SetDestination({7, 0, 2}));
        Step(30);  // half a second at 90 degrees a second
        EXPECT_NEAR(Yaw(agent.Object()), update ? 45 : 0, 0.01f);
        Step(60);
        EXPECT_NEAR(Yaw(agent.Object()), update ? 90 : 0, 0.01f);
    }
}

TEST_F(Agents, SwitchedOffOrOffTheMeshEveryOperationFailsQuietly) {
    struct Case {
        const char* name;
        void (*switchOff)(Navigation& nav, NavMeshAgent& agent);
        Vec3 start;
    };
    const Case cases[] = {
        {"switched off", [](Navigation&, NavMeshAgent& a) { a.SetEnabled(false); }, {1, 0, 2}},
        {"object inactive", [](Navigation&, NavMeshAgent& a) { a.Object().SetActive(false); }, {1, 0, 2}},
        {"off the mesh", [](Navigation&, NavMeshAgent&) {}, {30, 0, 30}},
        {"no mesh", [](Navigation& nav, NavMeshAgent&) { nav.SetMesh(nullptr); }, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        SetUp();
        NavMeshAgent& agent = MakeAgent(c.start);
        agent.SetDestination({7, 0, 2});
        Step(5);
        Log::Capture log;
        c.switchOff(Nav(), agent);
        const Vec3 at = agent.Object().Position();
        NavMeshPath path;
        EXPECT_FALSE(agent.SetDestination({5, 0, 8})) << c.name;
        agent.SetStopped(true);
        EXPECT_FALSE(agent.IsStopped()) << c.name;
        agent.ResetPath();
        EXPECT_FALSE(agent.CalculatePath({5, 0, 8}, path)) << c.name;
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid) << c.name;
        EXPECT_FALSE(agent.Warp({30, 0, 30})) << c.name;
        Step(10);
        EXPECT_FALSE(agent.HasPath()) << c.name;
        EXPECT_EQ(agent.RemainingDistance(), 0) << c.name;
        EXPECT_EQ(agent.Velocity(), Vec3(0)) << c.name;
        EXPECT_TRUE(agent.PathCorners().empty()) << c.name;
        EXPECT_FALSE(agent.IsOnNavMesh()) << c.name;
        EXPECT_EQ(agent.Object().Position(), at) << c.name;
        for (const Log::Line& line : log.Lines())
            ADD_FAILURE() << c.name << " logged: " << line.message;
    }
}

TEST_F(Agents, WarpPlacesAnAgentThatWasOffTheMesh) {
    NavMeshAgent& agent = MakeAgent({30, 0, 30});
    EXPECT_FALSE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.Warp({5, 0, 2}));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({5, 0, 3}));
}

TEST_F(Agents, DebugViewAddsTheMeshEdgesAndThePaths) {
    NavMeshAgent& agent = MakeAgent({5, 0, 2});
    ASSERT_TRUE(agent.SetDestination({5, 0, 8}));
    DebugLines& lines = world->GetService<DebugLines>();
    Step(1);
    EXPECT_TRUE(lines.Lines().empty());
    Nav().SetDebugView(true);
    Step(1);
    const size_t pathLines = agent.PathCorners().size() - 1;
    ASSERT_GT(pathLines, 1u);
    EXPECT_EQ(lines.Lines().size(), fixtureMesh->Edges().size() + pathLines);
}

TEST_F(Agents, SteadyFramesAllocateNothing) {
    // Agents chasing a moving point re-plan every frame, a query reuses its path, and the debug
    // view is drawn and cleared as the renderer would.
    std::vector<NavMeshAgent*> agents = {&MakeAgent({1, 0, 2}), &MakeAgent({5, 0, 8}),
                                         &MakeAgent({7, 1.6f, 14})};
    Nav().SetDebugView(true);
    DebugLines& lines = world->GetService<DebugLines>();
    NavMeshPath path;
    NavMeshHit hit;
    auto frame = [&](int i) {
        const Vec3 target{1 + float(i % 80) * 0.1f, 0, 3};
        for (NavMeshAgent* a : agents)
            a->SetDestination(target);
        Nav().CalculatePath({5, 0, 2}, target, path);
        Nav().SamplePosition(target, 1, hit);
        world->Step(kFrame);
        lines.Clear();
    };
    for (int i = 0; i < 10; ++i)
        frame(i);  // first growth of the path and line buffers
    test::AllocationCounter counter;
    for (int i = 10; i < 130; ++i)
        frame(i);
    EXPECT_EQ(counter.Count(), 0u);
}

TEST_F(Agents, ServiceQueriesAnswerFromTheMeshInUse) {
    NavMeshPath viaService, direct;
    EXPECT_TRUE(Nav().CalculatePath({5, 0, 2}, {5, 0, 8}, viaService));
    fixtureMesh->CalculatePath({5, 0, 2}, {5, 0, 8}, direct);
    EXPECT_EQ(viaService.corners, direct.corners);
    NavMeshHit hit;
    EXPECT_TRUE(Nav().SamplePosition({5, 0.5f, 2}, 1, hit));
    Nav().SetMesh(nullptr);
    EXPECT_FALSE(Nav().CalculatePath({5, 0, 2}, {5, 0, 8}, viaService));
    EXPECT_EQ(viaService.status, NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(Nav().SamplePosition({5, 0.5f, 2}, 1, hit));
}

}  // namespace
}  // namespace lk::test
