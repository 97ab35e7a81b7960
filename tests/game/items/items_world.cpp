/*
 * Runs a scene for the items tests: the constructor loads it and steps one frame, then the helpers
 * find objects, turn them into screen points and queue finger events there. Down, Move and Up only
 * queue, so a caller must step afterwards; Tap and Drag do so after each event. A failed load or
 * an unknown path throws, which ends the test with the reason.
 */
#include "tests/game/items/items_world.h"

#include <cmath>

#include "engine/navigation.h"

namespace lk::test {

ItemsWorld::ItemsWorld(const std::string& scene, const std::function<void(World&)>& beforeLoad) {
    world.GetService<Navigation>().SetCacheFolder("");  // a test room bakes in milliseconds
    if (beforeLoad)
        beforeLoad(world);
    std::string error;
    if (!world.LoadSceneNow(scene, error))
        throw std::runtime_error(error);
    Step();  // starts, the first physics step, the first layout
}

SceneObject& ItemsWorld::Find(std::string_view path) {
    SceneObject* o = world.FindByPath(path);
    if (!o)
        throw std::runtime_error("no object at " + std::string(path));
    return *o;
}

Vec2 ItemsWorld::ScreenPoint(Vec3 worldPoint) {
    return Vec2(MainCamera().WorldToScreenPoint(worldPoint));
}

Vec2 ItemsWorld::Centre(std::string_view path) {
    const ScreenRect& r = Get<RectTransform>(path).WorldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

void ItemsWorld::Place(std::string_view path, Vec3 position) {
    Find(path).SetPosition(position);
    world.GetService<Physics>().SyncTransforms();
}

void ItemsWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        world.Step(dt);
}

void ItemsWorld::Wait(float seconds) {
    // Rounds to the nearest frame, so a quotient a hair under a whole number loses none: 0.5 s
    // gives 25 frames, while 0.005 s gives none.
    Step(int(std::lround(seconds / kFrame)));
}

void ItemsWorld::Down(Vec2 at, int finger) {
    world.GetInput().Queue({InputEvent::Kind::Down, finger, at, {}});
}
void ItemsWorld::Move(Vec2 to, int finger) {
    world.GetInput().Queue({InputEvent::Kind::Move, finger, to, {}});
}
void ItemsWorld::Up(Vec2 at, int finger) {
    world.GetInput().Queue({InputEvent::Kind::Up, finger, at, {}});
}

void ItemsWorld::Tap(Vec2 at, int finger) {
    Down(at, finger);
    Step();
    Up(at, finger);
    Step();
}

void ItemsWorld::Drag(Vec2 from, Vec2 to, int finger) {
    Down(from, finger);
    Step();
    Move(to, finger);
    Step();
    Up(to, finger);
    Step();
}

void ItemsWorld::PickUp(std::initializer_list<std::string_view> names) {
    // The position is read just before each tap, as the two frames of the previous tap may have
    // moved things.
    for (std::string_view name : names)
        Tap(ScreenPoint(Find(name).Position()));
}

}  // namespace lk::test
