#include "engine/core/random.h"

namespace lk {

// Uniform in [0, count), count > 0: draws below 2^64 mod count are thrown back so that every
// remainder is equally likely.
uint64_t Random::Below(uint64_t count) {
    const uint64_t rejected = (0 - count) % count;
    for (;;) {
        const uint64_t draw = generator_();
        if (draw >= rejected)
            return draw % count;
    }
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
