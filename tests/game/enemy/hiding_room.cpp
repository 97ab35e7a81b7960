/*
 * Drives a headless room through simulated touches, so the tests hide and leave by the same input
 * path as a player. Setup loads the scene and lets it settle; the helpers then place the body,
 * project world points or interface rectangles to screen positions and queue finger events there.
 * Queued input and timed transitions need world steps to take effect, so the helpers step frames
 * between actions.
 */
#include "tests/game/enemy/hiding_room.h"

namespace lk::test {

void HidingRoom::SetUp() {
    Log::SetEcho(false);
    log = std::make_unique<Log::Capture>();
    world = std::make_unique<World>();
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow("tests/content/hiding/room.yaml", error)) << error;
    // Settles the body on the floor and lets the first 0.5 s of interaction cooldown pass.
    Frames(40);
}

// The world goes first, so the capture still takes whatever its destruction logs.
void HidingRoom::TearDown() {
    world.reset();
    log.reset();
    Log::SetEcho(true);
}

LockerInteraction& HidingRoom::Locker(const char* name) {
    return *world->FindByPath(name)->GetComponent<LockerInteraction>();
}

void HidingRoom::Frames(int n) {
    for (int i = 0; i < n; ++i)
        world->Step(kRoomFrame);
}

void HidingRoom::Stand(float x, float z) {
    Body().SetPosition({x, 0, z});
    Body().SetRotation(Quat(1, 0, 0, 0));
    Movement().SetRotation(Vec2(0));
    // Without this, a ray cast before the next step could still meet the body at its old place.
    world->GetService<Physics>().SyncTransforms();
}

Vec2 HidingRoom::ScreenPoint(Vec3 worldPoint) {
    const Vec3 p = Camera::Main(*world)->WorldToScreenPoint(worldPoint);
    return {p.x, p.y};
}

void HidingRoom::Down(Vec2 at, int finger) {
    world->GetInput().Queue({InputEvent::Kind::Down, finger, at, {}});
}

void HidingRoom::Up(Vec2 at, int finger) {
    world->GetInput().Queue({InputEvent::Kind::Up, finger, at, {}});
}

void HidingRoom::Tap(Vec2 at, int finger) {
    Down(at, finger);
    Frames(1);
    Up(at, finger);
    Frames(1);
}

// The object's scale is not applied, so the point is right only for places at scale 1.
void HidingRoom::TapPlace(LockerInteraction& place) {
    const SceneObject& object = place.Object();
    const BoxCollider& box = *object.GetComponent<BoxCollider>();
    // High on the face towards the player: the collider's centre moved half its depth along the
    // front, and up to 0.1 below its top.
    const Vec3 centre = object.Position() + object.Rotation() * box.center;
    Tap(ScreenPoint(centre + object.Forward() * (box.size.z / 2) + Vec3(0, box.size.y / 2 - 0.1f, 0)));
}

void HidingRoom::HideInWardrobe() {
    Stand(0, kWardrobeFront - 1);
    TapPlace(Wardrobe());
    // 45 frames are 0.75 s, against 0.6 s of waits and fades.
    Frames(kTransitionFrames);
    ASSERT_TRUE(Wardrobe().isInside && !Wardrobe().isTransitioning);
}

Vec2 HidingRoom::Centre(const char* path) {
    // Lays out first, as an element just shown or moved may still hold an old rectangle.
    world->GetService<Interface>().UpdateLayout();
    const ScreenRect& r = Find(path).GetComponent<RectTransform>()->WorldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

void HidingRoom::ClickExit() {
    Tap(Centre("HidingHUD/ExitButton"));
}

}  // namespace lk::test
