#pragma once
// A headless world holding one of the puzzle test rooms (tests/content/puzzles/), fingers to tap
// it with, and the lookups the puzzle tests share.
#include <stdexcept>
#include <string>

#include "engine/core.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui.h"

namespace lk::test {

inline constexpr float kFrame = 0.02f;  // one fixed step per frame

class PuzzleRoom {
public:
    /// Loads `scene` with its draws made from `seed`, then runs its first frame.
    explicit PuzzleRoom(const std::string& scene, uint64_t seed = 1);

    World world;

    SceneObject& Find(std::string_view path);
    template <class T>
    T& Get(std::string_view path) {
        T* t = Find(path).GetComponent<T>();
        if (!t)
            throw std::runtime_error("no such behaviour on " + std::string(path));
        return *t;
    }
    Camera& MainCamera() { return *Camera::Main(world); }
    /// Where a world point shows on screen.
    Vec2 ScreenPoint(Vec3 worldPoint) { return Vec2(MainCamera().WorldToScreenPoint(worldPoint)); }
    /// The centre of an interface element, as of the last layout.
    Vec2 Centre(std::string_view path);

    void Step(int frames = 1, float dt = kFrame);
    /// Steps whole frames until `seconds` of game time have passed.
    void Wait(float seconds);
    void Down(Vec2 at, int finger = 0);
    void Move(Vec2 to, int finger = 0);
    void Up(Vec2 at, int finger = 0);
    /// Down on one frame, up on the next.
    void Tap(Vec2 at, int finger = 0);
};

}  // namespace lk::test
