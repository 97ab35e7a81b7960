#include "engine/core/random.h"

#include <chrono>
#include <random>

namespace lk {

namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(Generator());
}

float Random::Range(float min, float maxInclusive) {
    if (maxInclusive <= min)
        return min;
    // 24 random bits over [0, 2^24] inclusive, so both ends can be drawn.
    std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
    const float t = static_cast<float>(d(Generator())) / static_cast<float>(1u << 24);
    return min + (maxInclusive - min) * t;
}

}  // namespace lk
