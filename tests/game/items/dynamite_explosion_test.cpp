// A thrown stick of dynamite: its landing, its blast 2.5 s after the throw with the count for the
// results, its end 1.5 s later; the camera's shake; the door volumes that stop a stick in flight.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/items/camera_shake.h"
#include "game/items/door_trigger_handler.h"
#include "game/player/player_health.h"
#include "tests/game/items/items_world.h"

namespace lk::test {
namespace {

// Throws the room's dynamite from the hand: taken, its button shown after 0.5 s, tapped.
void ThrowDynamite(ItemsWorld& w) {
    w.PickUp({"Dynamite"});
    w.Tap(w.Centre("InventoryHUD/InventoryPanel/Slot1"));
    w.Wait(0.6f);
    const Vec2 button = w.Centre("InventoryHUD/ThrowButton");
    w.Down(button);
    w.Step();
    w.Up(button);
    w.Step();  // thrown in this frame
}

TEST(Dynamite, AThrownStickIsSpentBurstsTwoAndAHalfSecondsLaterAndIsGoneAtFour) {
    ItemsWorld w;
    SceneObject& camera = w.Find("Player/Pivot/Camera");
    CameraShake& shake = camera.AddComponent<CameraShake>();
    const Vec3 rest = camera.LocalPosition();
    const int before = PickupItem::explosivesDetonated;
    ThrowDynamite(w);
    PickupItem& stick = w.Item("Dynamite");
    ASSERT_FALSE(w.Hand().currentItem);
    // Lying loose on the floor, it is refused: it would burst in the pocket.
    w.Wait(1);
    stick.Pickup();
    EXPECT_FALSE(stick.isPickedUp);
    EXPECT_FALSE(w.Inventory().items[0]);
    w.Wait(1.4f);  // 2.4 s after the throw
    EXPECT_FALSE(stick.isExploded);
    EXPECT_EQ(PickupItem::explosivesDetonated, before);
    w.Wait(0.2f);  // 2.6 s
    EXPECT_TRUE(stick.isExploded);
    EXPECT_EQ(PickupItem::explosivesDetonated, before + 1);
    EXPECT_FALSE(stick.Enabled());
    EXPECT_FALSE(w.Find("Dynamite/Model").ActiveSelf());
    EXPECT_TRUE(w.Find("Dynamite/Blast").ActiveInHierarchy());
    EXPECT_FALSE(w.Find("Dynamite/FuseTip/Flame").ActiveSelf());
    EXPECT_TRUE(shake.IsShaking());
    SceneObject* sound = w.world.FindByName("ExplosionSound");
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->GetComponent<AudioSource>()->IsPlaying());
    // Where it burst; the spent stick may have rolled on a little in the frames since.
    EXPECT_LT(glm::distance(sound->Position(), stick.Object().Position()), 0.3f);
    w.Wait(1.3f);  // 3.9 s: the blast still plays out, the camera is back at rest
    EXPECT_NE(w.world.FindByPath("Dynamite"), nullptr);
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(camera.LocalPosition(), rest);
    w.Wait(0.2f);  // 4.1 s
    EXPECT_EQ(w.world.FindByPath("Dynamite"), nullptr);
    w.Wait(3);  // the sound's carrier goes once the sound has played (2.5 s)
    EXPECT_EQ(w.world.FindByName("ExplosionSound"), nullptr);
}

TEST(Dynamite, TwoBlastsCountTwo) {
    ItemsWorld w;
    std::string error;
    auto dynamite = w.world.Assets().Load<Template>("templates/items/dynamite.yaml", error);
    ASSERT_TRUE(dynamite) << error;
    const int before = PickupItem::explosivesDetonated;
    for (float x : {-3.0f, 3.0f}) {
        SceneObject* stick = w.world.Instantiate(*dynamite, nullptr, {x, 0.2f, 3}, Quat(1, 0, 0, 0));
        ASSERT_NE(stick, nullptr);
        stick->GetComponent<PickupItem>()->Throw();
    }
    w.Wait(2.6f);
    EXPECT_EQ(PickupItem::explosivesDetonated, before + 2);
}

TEST(CameraShake, OverlappingShakesEndExactlyWhereTheCameraRested) {
    ItemsWorld w;
    SceneObject& camera = w.Find("Player/Pivot/Camera");
    camera.SetLocalPosition({0.1f, 1.65f, -0.05f});  // not the origin, nor a height of 1
    const Vec3 rest = camera.LocalPosition();
    CameraShake& shake = camera.AddComponent<CameraShake>();
    shake.Shake(0.5f, 0.5f);
    w.Wait(0.3f);
    const Vec3 shaken = camera.LocalPosition();
    EXPECT_NE(shaken, rest);
    EXPECT_LE(std::abs(shaken.x - rest.x), 0.5f);
    EXPECT_LE(std::abs(shaken.y - rest.y), 0.5f);
    EXPECT_EQ(shaken.z, rest.z);  // sideways and up only
    shake.Shake(0.5f, 0.5f);      // a second blast while the camera is off its rest
    w.Wait(0.3f);
    EXPECT_TRUE(shake.IsShaking());
    w.Wait(0.3f);
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(camera.LocalPosition(), rest);
}

// A door's trigger volume 3 ahead of a spot 0.2 above the floor, across the way a stick thrown
// from there flies (8 per second along +z).
SceneObject& DoorVolume(ItemsWorld& w) {
    SceneObject& volume = w.world.CreateObject("DoorVolume");
    volume.SetTag("Door");
    volume.SetPosition({0, 1, 3});
    BoxCollider& box = volume.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {4, 2, 0.3f};
    volume.AddComponent<DoorTriggerHandler>();
    w.world.GetService<Physics>().SyncTransforms();
    return volume;
}

SceneObject& Stick(ItemsWorld& w, Vec3 at) {
    std::string error;
    auto dynamite = w.world.Assets().Load<Template>("templates/items/dynamite.yaml", error);
    if (!dynamite)
        throw std::runtime_error(error);
    return *w.world.Instantiate(*dynamite, nullptr, at, Quat(1, 0, 0, 0));
}

int64_t FrameOf(const Log::Capture& log, const std::string& message) {
    for (const Log::Line& line : log.Lines())
        if (line.message == message)
            return line.frame;
    return -1;
}

TEST(DoorTriggerHandler, AThrownStickTurnsTheDoorVolumeSolidForHalfASecondAndBouncesOff) {
    ItemsWorld w;
    SceneObject& volume = DoorVolume(w);
    const int volumeLayer = volume.Layer();
    SceneObject& stick = Stick(w, {0, 0.8f, 0});
    Log::Capture log;
    stick.GetComponent<PickupItem>()->Throw();
    int64_t forcedAt = -1;
    for (int i = 0; i < 30 && forcedAt < 0; ++i) {
        w.Step();
        forcedAt = FrameOf(log, "Door trigger deactivated");
    }
    ASSERT_GE(forcedAt, 0) << "the stick came within 2 units";
    BoxCollider& box = *volume.GetComponent<BoxCollider>();
    EXPECT_FALSE(box.isTrigger);
    // Solid on the layer the player's body passes through.
    EXPECT_EQ(volume.Layer(), w.world.Layers().NameToLayer("Door"));
    int64_t restoredAt = -1;
    for (int i = 0; i < 40 && restoredAt < 0; ++i) {
        w.Step();
        restoredAt = FrameOf(log, "Door trigger reactivated");
    }
    ASSERT_GE(restoredAt, 0);
    EXPECT_NEAR(double(restoredAt - forcedAt), 0.5 / kFrame, 1.0);  // 25 frames of 0.02 s
    // A trigger again on its own layer, until the stick, still near, forces it once more.
    EXPECT_TRUE(box.isTrigger);
    EXPECT_EQ(volume.Layer(), volumeLayer);
    EXPECT_LT(stick.Position().z, 3) << "it did not pass the doorway";
}

TEST(DoorTriggerHandler, ALooseOrHeldStickLeavesTheVolumeAlone) {
    ItemsWorld w;
    DoorVolume(w);
    Stick(w, {0, 0.2f, 2.5f});  // never thrown, lying right by the volume
    Log::Capture log;
    w.PickUp({"Dynamite"});
    w.Tap(w.Centre("InventoryHUD/InventoryPanel/Slot1"));
    w.Wait(1);
    EXPECT_EQ(log.Count("Door trigger deactivated"), 0u);
}

TEST(Dynamite, TheBlastTakesSeventyPercentFromAPlayerWhoseBodyReachesIntoItsFourUnits) {
    struct Case {
        float gap;  // from the blast to the nearest point of the body's capsule
        int healthLeft;
    };
    // ceil(100 x 0.7) = 70 within the radius, nothing outside it.
    const Case cases[] = {{3.9f, 30}, {4.1f, 100}, {0.5f, 30}};
    for (const Case& c : cases) {
        ItemsWorld w;
        SceneObject& body = w.world.CreateObject("Body");
        CharacterController& capsule = body.AddComponent<CharacterController>();
        capsule.height = 2;
        capsule.radius = 0.4f;
        capsule.center = {0, 1, 0};
        PlayerHealth& health = body.AddComponent<PlayerHealth>();
        // The blast 1 up, level with the capsule's middle, so the gap is the distance less the radius.
        const Vec3 blast{-5, 1, 3};
        body.SetPosition(blast + Vec3(c.gap + 0.4f, -1, 0));
        SceneObject& stick = Stick(w, blast);
        PickupItem& item = *stick.GetComponent<PickupItem>();
        item.Throw();
        item.rb->isKinematic = true;  // held where it is, so the blast is where the case wants it
        stick.SetPosition(blast);
        w.world.GetService<Physics>().SyncTransforms();
        w.Step();
        health.currentHealth = health.maxHealth;
        w.Wait(2.6f);
        ASSERT_TRUE(item.isExploded) << c.gap;
        EXPECT_EQ(health.currentHealth, c.healthLeft) << c.gap;
    }
}

}  // namespace
}  // namespace lk::test
