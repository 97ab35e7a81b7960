#pragma once
#include <cstdint>
#include <random>

namespace lk {

/// A world's seeded generator (World::GetRandom()), seeded by --seed through WorldOptions::seed,
/// or by the clock when unset. Owned by its World and used on the frame thread; each draw costs a
/// few nanoseconds and never allocates. The draws are the standard 64-bit Mersenne Twister's
/// outputs reduced by our own code: the engine is specified bit for bit, the standard
/// distributions are not, so a seed replays the same game with any compiler and library.
class Random {
public:
    explicit Random(uint64_t seed) : generator_(seed) {}

    void Seed(uint64_t seed) { generator_.seed(seed); }
    /// An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    /// A float in [min, maxInclusive].
    float Range(float min, float maxInclusive);
    float Value() { return Range(0.0f, 1.0f); }

private:
    uint64_t Below(uint64_t count);

    std::mt19937_64 generator_;
};

}  // namespace lk
