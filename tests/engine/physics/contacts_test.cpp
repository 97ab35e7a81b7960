// Which pairs the Simulation reports after a step: contacts, triggers, layers and kinds.

#include <gtest/gtest.h>

#include <cmath>

#include "sim_fixture.h"

namespace lk::physics::testing {
namespace {

using ContactsTest = SimFixture;

// Stops at the first step that reports the pair, so the speed read is that of the impact, and then
// steps on to check that it fades at rest.
TEST_F(ContactsTest, LandingReportsTheImpactSpeed) {
    const BodyId floor = Floor();
    const BodyId box = Dynamic(Box(Vec3(0.5f)), {0, 1.5f, 0});  // its bottom falls 1.25
    ASSERT_GT(RunUntil(100, [&] { return Touching(box, floor); }), 0);
    // Indexing is safe because the assertion above ends the test if the pair never appeared. With
    // one box and one floor, the first pair is the one wanted.
    const ContactPair& pair = sim.Contacts()[0];
    EXPECT_FALSE(pair.trigger);
    EXPECT_GE(pair.count, 1);
    // Falling 1.25 m reaches √(2·9.81·1.25) = 4.95 m/s, give or take a step's g·dt = 0.2.
    EXPECT_NEAR(pair.relativeSpeed, std::sqrt(2 * kGravity * 1.25f), 0.25f);
    // Only the first count entries of points are read. They should lie on the floor's top at y 0.
    for (int i = 0; i < pair.count; ++i)
        EXPECT_NEAR(pair.points[size_t(i)].y, 0, 0.05f);
    // Resting, the pair stays and the speed dies away.
    Run(60);
    ASSERT_TRUE(Touching(box, floor));
    EXPECT_LT(sim.Contacts()[0].relativeSpeed, 0.1f);
}

TEST_F(ContactsTest, WhoPairsWithWhom) {
    struct Case {
        Placement a, b;
        bool pairs;
    };
    // Placement takes the motion first and the trigger flag second; a third value, used further
    // down, is the layer.
    const Placement fixed{Motion::Static}, moved{Motion::Kinematic}, simulated{Motion::Dynamic},
        character{Motion::Character}, staticTrigger{Motion::Static, true},
        movedTrigger{Motion::Kinematic, true};
    // Solid bodies pair only when at least one is dynamic and neither is a character. With a
    // trigger, one side must be something other than static: two static bodies give no pair, while
    // a moved trigger pairs even with a static one.
    const Case cases[] = {
        {fixed, fixed, false},
        {fixed, moved, false},
        {moved, moved, false},
        {fixed, simulated, true},
        {moved, simulated, true},
        {simulated, simulated, true},
        {character, fixed, false},
        {character, simulated, false},
        {character, moved, false},
        {staticTrigger, fixed, false},
        {staticTrigger, moved, true},
        {staticTrigger, character, true},
        {staticTrigger, simulated, true},
        {movedTrigger, fixed, true},
        {movedTrigger, staticTrigger, true},
    };
    // A new Simulation for each row keeps bodies and pairs of one case out of the next.
    for (const Case& c : cases) {
        Simulation fresh;
        BodyDesc da, db;
        da.shape = db.shape = Box(Vec3(1));
        da.motion = c.a.motion, da.isTrigger = c.a.trigger;
        db.motion = c.b.motion, db.isTrigger = c.b.trigger;
        // Without gravity a dynamic body does not fall away from its partner during the step.
        da.dynamics.useGravity = db.dynamics.useGravity = false;
        db.position = {0.5f, 0, 0};  // overlapping by half
        const BodyId a = fresh.AddBody(da), b = fresh.AddBody(db);
        fresh.Step(kStep);
        const bool paired = !fresh.Contacts().empty();
        EXPECT_EQ(paired, c.pairs) << int(c.a.motion) << c.a.trigger << " with " << int(c.b.motion)
                                   << c.b.trigger;
        if (paired) {
            // One trigger among the two is enough to mark the whole pair as a trigger pair.
            EXPECT_EQ(fresh.Contacts()[0].trigger, c.a.trigger || c.b.trigger);
            EXPECT_EQ(fresh.Contacts()[0].a, a);  // the body added first
            EXPECT_EQ(fresh.Contacts()[0].b, b);
        }
    }
}

TEST_F(ContactsTest, TriggersReportOverlapAndBlockNothing) {
    const BodyId zone = Add(Box({2, 1, 2}), {0, 5, 0}, {Motion::Static, true});  // y 4.5..5.5
    const BodyId ball = Dynamic(Ball(0.25f), {0, 7, 0});
    int inside = 0;
    // The check runs both ways at each step: a reported pair must lie near the zone, and a ball
    // well within reach must be reported. True overlap is y 4.25 to 5.75, so the failing band of
    // 4.3 to 5.7 leaves 0.05 at each end.
    for (int i = 0; i < 100; ++i) {
        sim.Step(kStep);
        const float y = PositionOf(ball).y;
        // Overlapping exactly while the ball's span y ± 0.25 crosses 4.5..5.5 (a step's travel of slack).
        if (Touching(zone, ball)) {
            ++inside;
            EXPECT_LT(y - 0.25f, 5.5f + 0.1f);
            EXPECT_GT(y + 0.25f, 4.5f - 0.2f);
        } else if (y < 5.7f && y > 4.3f) {
            ADD_FAILURE() << "no overlap at y " << y;
        }
    }
    // Step n moves the ball by n·g·dt², since speed is updated before position, and 1 + 2 + ... +
    // 100 = 5050 gives the factor below.
    EXPECT_GT(inside, 2);
    // It fell freely throughout: 100 steps of semi-implicit Euler.
    EXPECT_NEAR(PositionOf(ball).y, 7 - kGravity * kStep * kStep * 5050, 1e-2f);
}

TEST_F(ContactsTest, SleepingBodyStaysInsideATrigger) {
    Floor();
    const BodyId zone = Add(Box({4, 2, 4}), {0, 1, 0}, {Motion::Static, true});
    const BodyId box = Dynamic(Box(Vec3(0.5f)), {0, 0.5f, 0});
    ASSERT_GT(RunUntil(250, [&] { return sim.IsSleeping(box); }), 0);
    // Checked after every step, so a pair that drops out even once while the box sleeps fails.
    for (int i = 0; i < 20; ++i) {
        sim.Step(kStep);
        EXPECT_TRUE(Touching(zone, box));
    }
}

TEST_F(ContactsTest, TriggerAddedAroundASleepingBodyFindsIt) {
    Floor();
    const BodyId box = Dynamic(Box(Vec3(0.5f)), {0, 0.25f, 0});
    ASSERT_GT(RunUntil(250, [&] { return sim.IsSleeping(box); }), 0);
    // The zone comes only after the box has fallen asleep, so the pair must be found without the
    // box moving, and within one step.
    const BodyId zone = Add(Box({4, 2, 4}), {0, 1, 0}, {Motion::Static, true});
    Run(1);
    EXPECT_TRUE(Touching(zone, box));
}

TEST_F(ContactsTest, PairsSurviveChangesOfKindShapeAndLayer) {
    const BodyId floor = Floor();
    const BodyId box = Dynamic(Box(Vec3(0.5f)), {0, 0.25f, 0});
    Run(5);
    ASSERT_TRUE(Touching(box, floor));
    // The height stays 0.5, so the underside remains on the floor and only the footprint widens.
    sim.SetShape(box, Box({0.6f, 0.5f, 0.6f}), Vec3(1));
    Run(1);
    EXPECT_TRUE(Touching(box, floor));
    // The body stays dynamic and solid but goes to layer 3; the contact must still be there after
    // the next step.
    sim.SetKind(box, Motion::Dynamic, false, 3, 0);
    Run(1);
    EXPECT_TRUE(Touching(box, floor));
}

TEST_F(ContactsTest, LayerMatrixDecidesWhoTouches) {
    Floor(0);
    const BodyId ghost = Add(Ball(0.3f), {0, 0.3f, 0}, {Motion::Dynamic, false, 5});
    const BodyId rock = Add(Ball(0.3f), {2, 0.3f, 0}, {Motion::Dynamic, false, 6});
    std::array<LayerMask, 32> matrix;
    matrix.fill(kAllLayers);
    // Both rows are cleared, 0 for layer 5 and 5 for layer 0, so the matrix stays symmetric.
    matrix[0] &= ~(1u << 5);
    matrix[5] &= ~1u;
    sim.SetCollisionMatrix(matrix);
    Run(50);
    EXPECT_LT(PositionOf(ghost).y, -1);  // layer 5 ignores the floor's layer 0
    EXPECT_NEAR(PositionOf(rock).y, 0.3f, 0.02f);
    // Changed later, the matrix applies to bodies already resting.
    matrix[0] &= ~(1u << 6);
    matrix[6] &= ~1u;
    sim.SetCollisionMatrix(matrix);
    // The rock was held at 0.3 until now, so falling below -1 shows that its existing contact was
    // let go.
    Run(50);
    EXPECT_LT(PositionOf(rock).y, -1);
}

TEST_F(ContactsTest, RemovingABodyDropsItsPairs) {
    const BodyId floor = Floor();
    const BodyId box = Dynamic(Box(Vec3(0.5f)), {0, 0.25f, 0});
    Run(2);
    ASSERT_TRUE(Touching(box, floor));
    sim.RemoveBody(box);
    // No step runs between the removal and this check: the pair must be gone at once.
    EXPECT_TRUE(sim.Contacts().empty());
}

}  // namespace
}  // namespace lk::physics::testing
