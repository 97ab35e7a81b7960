#pragma once
#include <cstdint>

namespace lk {

/// The clocks of one world, advanced by World::Step at the start of each frame.
/// Game time moves by the frame time times timeScale; real time by the frame time alone.
/// Inside the fixed step, deltaTime reads fixedDeltaTime.
struct Time {
    double time = 0;          // game seconds since the world began
    float deltaTime = 0;      // game seconds of this frame (fixedDeltaTime inside a fixed step)
    double unscaledTime = 0;  // real seconds since the world began
    float unscaledDeltaTime = 0;
    float timeScale = 1;  // 0 stops game-time waits, physics and game-time animation
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;  // game time of the last fixed step
    float maximumDeltaTime =
        0.1f;                // game time per frame beyond this is dropped, so a slow frame cannot spiral
    int64_t frameCount = 0;  // frames begun; the first frame is 1
    uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

}  // namespace lk
