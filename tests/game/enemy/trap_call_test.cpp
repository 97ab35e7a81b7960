// A fired arrow trap calls the enemy to it through its class-wide event; a cut wire calls no one.
#include "game/enemy/alarm_manager.h"
#include "game/enemy/arrow_trap.h"
#include "game/enemy/trap_wire.h"
#include "tests/game/enemy/enemy_level.h"

namespace lk::test {
namespace {

class TrapCall : public EnemyLevel {
protected:
    /// The level with an arrow trap 5 ahead of the enemy (held at the origin), and its wire.
    void LoadWithTrap() {
        Load(2);
        world->CreateObject("Alarm").AddComponent<AlarmManager>();  // the enemy asks for it
        SceneObject& trapObject = world->CreateObject("Trap");
        trapObject.SetPosition(kTrap);
        trapObject.AddComponent<BoxCollider>().isTrigger = true;
        world->CreateObject("Wire", &trapObject).AddComponent<TrapWire>();
        trap = &trapObject.AddComponent<ArrowTrap>();  // finds its wire at creation
        Step();
        HoldEnemy({0, 0, 0});
        PlacePlayer({0, 0, -5.9f});
    }
    // The player's body stepping into the trap's volume, as the physics would tell it.
    void PlayerEnters() { trap->OnTriggerEnter(*Player().GetComponent<Collider>()); }

    const Vec3 kTrap{0, 0, 5};
    ArrowTrap* trap = nullptr;
};

TEST_F(TrapCall, TheEnemyRunsToAFiredTrapButNotToOneWhoseWireIsCut) {
    LoadWithTrap();
    PlayerEnters();
    EXPECT_TRUE(Enemy().reactingToTrap);
    EXPECT_LT(glm::distance(Agent().Destination(), kTrap), 0.2f);

    LoadWithTrap();
    world->FindByPath("Trap/Wire")->GetComponent<TrapWire>()->CutWire();
    PlayerEnters();
    EXPECT_FALSE(Enemy().reactingToTrap);
}

}  // namespace
}  // namespace lk::test
