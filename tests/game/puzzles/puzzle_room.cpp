/*
 * Runs a loaded scene frame by frame under a test's control. Down, Move and Up only queue events,
 * so a test must call Step before expecting a result, while Tap steps by itself.
 */
#include "tests/game/puzzles/puzzle_room.h"

#include <cmath>

namespace lk::test {

PuzzleRoom::PuzzleRoom(const std::string& scene, uint64_t seed) {
    // Seeded before loading, so draws made while the scene loads or starts repeat too.
    world.GetRandom().Seed(seed);
    std::string error;
    if (!world.LoadSceneNow(scene, error))
        throw std::runtime_error(error);
    Step();  // starts, the first physics step, the first layout
}

SceneObject& PuzzleRoom::Find(std::string_view path) {
    SceneObject* o = world.FindByPath(path);
    if (!o)
        throw std::runtime_error("no object at " + std::string(path));
    return *o;
}

Vec2 PuzzleRoom::Centre(std::string_view path) {
    // Laid out afresh, so changes made since the last step count.
    world.GetService<Interface>().UpdateLayout();
    const ScreenRect& r = Get<RectTransform>(path).WorldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

void PuzzleRoom::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        world.Step(dt);
}

void PuzzleRoom::Wait(float seconds) {
    // Rounds to the nearest frame: 1.5 s gives 75 steps, 0.005 s none.
    Step(int(std::lround(seconds / kFrame)));
}

void PuzzleRoom::Down(Vec2 at, int finger) {
    world.GetInput().Queue({InputEvent::Kind::Down, finger, at, {}});
}
void PuzzleRoom::Move(Vec2 to, int finger) {
    world.GetInput().Queue({InputEvent::Kind::Move, finger, to, {}});
}
void PuzzleRoom::Up(Vec2 at, int finger) {
    world.GetInput().Queue({InputEvent::Kind::Up, finger, at, {}});
}

void PuzzleRoom::Tap(Vec2 at, int finger) {
    Down(at, finger);
    // Keeps press and lift from sharing one frame's queue.
    Step();
    Up(at, finger);
    Step();
}

}  // namespace lk::test
