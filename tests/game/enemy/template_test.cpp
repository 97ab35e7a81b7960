// The enemy's template: a figure of jointed kinematic parts whose controller offers what
// EnemyPatrol drives, and whose clips move the limbs but leave the head to the behaviour.
#include "engine/animation.h"
#include "engine/physics.h"
#include "tests/game/enemy/enemy_level.h"

namespace lk::test {
namespace {

constexpr const char* kHead = "Hips/Torso/Head";

class EnemyTemplate : public EnemyLevel {
protected:
    void SetUp() override {
        EnemyLevel::SetUp();
        Load();
    }
    const AnimationController& Controller() { return *EnemyAnimator().controller.get(); }
};

TEST_F(EnemyTemplate, ControllerOffersTheFlagsAndStatesTheEnemyUses) {
    const AnimationController& c = Controller();
    for (const char* flag : {"isWalking", "isInspecting", "isSettingTrap", "isAttack"}) {
        const int i = c.FindParameter(flag);
        ASSERT_GE(i, 0) << flag;
        EXPECT_EQ(c.parameters[size_t(i)].type, ParameterType::Bool) << flag;
    }
    EXPECT_GE(c.FindState(0, "Idle"), 0);
    EXPECT_GE(c.FindState(0, "Attack"), 0);
    EXPECT_EQ(Enemy().enemyAnimator.Get(), &EnemyAnimator()) << "one controller serves as both";
}

TEST_F(EnemyTemplate, ClipsMoveTheLimbsAndNeverTheHead) {
    for (const AnimatorState& state : Controller().layers[0].states) {
        ASSERT_TRUE(state.clip) << state.name;
        bool legs = false;
        for (const TransformTrack& track : state.clip->tracks) {
            EXPECT_NE(track.path, kHead) << state.name << " keys the head, which the behaviour turns";
            legs = legs || (track.path == "Hips/Thigh_L" && !track.rotation.empty());
        }
        EXPECT_TRUE(legs) << state.name << " leaves a leg where the last state put it";
    }
    // Walking at speed 1 the clip plays at its own speed: over one stride of a second the left
    // thigh swings from -15 to +15 degrees about its hip.
    ASSERT_TRUE(StepUntil([&] { return EnemyAnimator().GetCurrentStateInfo(0).IsName("Walk"); }, 2));
    SceneObject& thigh = *world->FindByPath("Enemy/Hips/Thigh_L");
    float lowest = 180, highest = -180;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        float pitch = EulerFromQuat(thigh.LocalRotation()).x;
        if (pitch > 180)
            pitch -= 360;
        lowest = std::min(lowest, pitch);
        highest = std::max(highest, pitch);
    }
    EXPECT_NEAR(lowest, -15, 1.5f);
    EXPECT_NEAR(highest, 15, 1.5f);
}

TEST_F(EnemyTemplate, BodyPartsAreJointedKinematicTriggersOnTheEnemyLayer) {
    const int enemyLayer = world->Layers().NameToLayer("Enemy");
    ASSERT_EQ(Enemy().bodyParts.size(), 11u);
    for (const Ref<Rigidbody>& part : Enemy().bodyParts) {
        ASSERT_TRUE(part);
        SceneObject& o = part->Object();
        EXPECT_TRUE(part->isKinematic) << o.Path();
        EXPECT_FALSE(part->useGravity) << o.Path();
        EXPECT_EQ(o.Layer(), enemyLayer) << o.Path();
        const auto* box = o.GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr) << o.Path();
        EXPECT_TRUE(box->isTrigger) << o.Path() << " would block while animated";
        const auto* joint = o.GetComponent<ConeTwistJoint>();
        ASSERT_NE(joint, nullptr) << o.Path();
        // Hung from the part above it (the hips from the enemy's own body).
        const SceneObject* above = o.Parent();
        EXPECT_EQ(joint->connectedBody.Get(), above->GetComponent<Rigidbody>()) << o.Path();
    }
    EXPECT_EQ(Enemy().head.Get(), world->FindByPath(std::string("Enemy/") + kHead));
    EXPECT_EQ(Enemy().attackCenterPoint.Get(), world->FindByPath("Enemy/AttackCenter"));
    EXPECT_FALSE(Enemy().attackCamera->ActiveSelf()) << "shown only during a knockout";
}

}  // namespace
}  // namespace lk::test
