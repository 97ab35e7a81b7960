// Arrow traps: one shot per entry and a 5 s rest, a cut wire that disarms the trap and keeps the
// enemy uncalled, arrows that wound the player or stick, fade and go.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/core.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "game/enemy/arrow.h"
#include "game/enemy/arrow_trap.h"
#include "game/enemy/trap_wire.h"
#include "game/player/player_health.h"

namespace lk::test {
namespace {

constexpr float kFrame = 0.02f;
const Vec3 kInTheTrap{0, 0.05f, 2};  // in the volume, on the arrow's line
const Vec3 kOutside{0, 0.05f, -1};

class TrapRoom : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!world.LoadSceneNow("tests/content/enemy/arrow_trap.yaml", error))
            throw std::runtime_error(error);
        token_ = ArrowTrap::OnTrapTriggered.Subscribe([this](Vec3 at) {
            ++calls;
            calledTo = at;
        });
        Wait(kFrame);
    }
    void TearDown() override { ArrowTrap::OnTrapTriggered.Unsubscribe(token_); }

    void Wait(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            world.Step(kFrame);
    }
    void Walk(Vec3 to) {
        world.FindByName("Player")->SetPosition(to);
        world.GetService<Physics>().SyncTransforms();
        world.Step(kFrame);
    }
    int Arrows() {
        std::vector<Arrow*> arrows;
        world.FindObjectsOfType(arrows);
        return int(arrows.size());
    }
    PlayerHealth& Health() { return *world.FindByName("Player")->GetComponent<PlayerHealth>(); }
    ArrowTrap& Trap() { return *world.FindByName("Trap")->GetComponent<ArrowTrap>(); }

    World world;
    int calls = 0;
    std::optional<Vec3> calledTo;

private:
    Event<Vec3>::Token token_ = 0;
};

TEST_F(TrapRoom, TwoEntriesWithinFiveSecondsShootOnceAndTheTrapIsReadyAgainAfter) {
    Log::Capture log;
    Walk(kInTheTrap);
    EXPECT_EQ(Arrows(), 1);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(calledTo);
    EXPECT_EQ(*calledTo, world.FindByName("Trap")->Position()) << "the enemy is called to the trap";
    EXPECT_FALSE(Trap().canShoot);
    Walk(kOutside);
    Wait(2);
    Walk(kInTheTrap);  // 2 s later: resting
    Walk(kOutside);
    EXPECT_EQ(log.Count("Player entered trap trigger."), 1u);
    EXPECT_EQ(calls, 1);
    Wait(3);  // 5 s after the shot
    EXPECT_TRUE(Trap().canShoot);
    EXPECT_EQ(log.Count("Trap is ready to shoot again."), 1u);
    Walk(kInTheTrap);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log.Count("Arrow shot from: (3.00, 1.20, 2.00)"), 2u);
}

TEST_F(TrapRoom, ACutWireDisarmsTheTrapAndCallsNoOne) {
    world.FindByPath("Trap/Wire")->GetComponent<TrapWire>()->CutWire();
    EXPECT_FALSE(world.FindByPath("Trap/Wire")->ActiveSelf());
    Log::Capture log;
    Walk(kInTheTrap);
    Wait(1);
    EXPECT_EQ(log.Count("TrapWire is not active, trap will not shoot."), 1u);
    EXPECT_EQ(Arrows(), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Health().currentHealth, 100);
}

TEST_F(TrapRoom, OneArrowLeavesThirtyOneToFiftyAndASecondOneFaintsThePlayer) {
    Walk(kInTheTrap);
    Wait(1);  // 3 units at 6 per second: struck half a second after the shot
    // 50..69 taken from 100.
    EXPECT_GE(Health().currentHealth, 31);
    EXPECT_LE(Health().currentHealth, 50);
    EXPECT_EQ(Arrows(), 0) << "the arrow that struck the player is gone";
    EXPECT_FALSE(Health().isUnconscious);
    Walk(kOutside);
    Wait(5);
    Walk(kInTheTrap);
    Wait(1);
    // At least 100 taken by two hits of at least 50: nothing left, and the faint begins.
    EXPECT_EQ(Health().currentHealth, 0);
    EXPECT_TRUE(Health().isUnconscious);
}

TEST_F(TrapRoom, AMissedArrowSticksFadesFromThreeSecondsAndIsGoneAtFive) {
    std::string error;
    auto arrowTemplate = world.Assets().Load<Template>("templates/arrow.yaml", error);
    ASSERT_TRUE(arrowTemplate) << error;
    // Flying along -z at the back wall (its face at z -3.9); an item on an ignored layer lies in
    // the way first, which must not use up the arrow's one reaction.
    SceneObject& crate = world.CreateObject("Crate");
    crate.SetLayer(world.Layers().NameToLayer("Item"));
    crate.SetPosition({3, 1.2f, -2});
    crate.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    SceneObject& arrow =
        *world.Instantiate(*arrowTemplate, nullptr, {3, 1.2f, 0}, QuatFromEuler({0, 180, 0}));
    arrow.GetComponent<Rigidbody>()->SetVelocity({0, 0, -6});
    Wait(0.7f);  // 3.6 to the wall's face (less the arrow's half length) at 6 per second: 0.55 s
    Arrow& behaviour = *arrow.GetComponent<Arrow>();
    ASSERT_TRUE(behaviour.hasCollided);
    // Against the wall (its face at -3.9), sunk up to one step (0.12) into it; the crate's far face
    // is at -2.25.
    EXPECT_LT(arrow.Position().z, -3.5f) << "stuck at the wall, not at the crate";
    EXPECT_GT(arrow.Position().z, -3.9f);
    const Vec3 stuck = arrow.Position();
    MeshRenderer& shaft = *world.FindByPath("Arrow/Shaft")->GetComponent<MeshRenderer>();
    Wait(2.8f);  // about 3 s after the hit
    EXPECT_EQ(arrow.Position(), stuck);
    EXPECT_NEAR(shaft.GetMaterial().MainColor().a, 1, 1e-4f);
    Wait(1);  // about 4 s: half faded
    EXPECT_NEAR(shaft.GetMaterial().MainColor().a, 0.5f, 0.1f);
    EXPECT_NEAR(shaft.GetMaterial().MainColor().r, 0.3f, 1e-3f) << "only the alpha fades";
    Wait(1.2f);  // past 5 s
    EXPECT_EQ(world.FindByPath("Arrow"), nullptr);
}

TEST_F(TrapRoom, AnArrowThatStrikesNothingIsGoneAfterItsLifetime) {
    std::string error;
    auto arrowTemplate = world.Assets().Load<Template>("templates/arrow.yaml", error);
    ASSERT_TRUE(arrowTemplate) << error;
    SceneObject& arrow = *world.Instantiate(*arrowTemplate, nullptr, {0, 5, 0}, Quat(1, 0, 0, 0));
    arrow.GetComponent<Rigidbody>()->SetVelocity({0, 6, 0});  // up into the night
    Wait(9.9f);
    EXPECT_NE(world.FindByPath("Arrow"), nullptr);
    Wait(0.2f);
    EXPECT_EQ(world.FindByPath("Arrow"), nullptr);
}

}  // namespace
}  // namespace lk::test
