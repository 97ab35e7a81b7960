#include "engine/core/random.h"

#include <chrono>
#include <random>

namespace lk {

namespace {
// The engine of the standard library is specified bit for bit; its distributions are not, so the
// draws below are our own and a seed replays the same game with any library.
std::mt19937_64& Generator() {
    static std::mt19937_64 generator(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

// Uniform in [0, count), count > 0: draws below 2^64 mod count are thrown back so that every
// remainder is equally likely.
uint64_t Below(uint64_t count) {
    const uint64_t rejected = (0 - count) % count;
    for (;;) {
        const uint64_t draw = Generator()();
        if (draw >= rejected)
            return draw % count;
    }
}
}  // namespace

void Random::Seed(uint64_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    const uint64_t count = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(Below(count)));
}

float Random::Range(float min, float maxInclusive) {
    if (maxInclusive <= min)
        return min;
    // One of the 2^24 + 1 steps of [0, 1], so both ends can be drawn.
    constexpr uint64_t kSteps = uint64_t(1) << 24;
    const float t = static_cast<float>(Below(kSteps + 1)) / static_cast<float>(kSteps);
    return min + (maxInclusive - min) * t;
}

}  // namespace lk
