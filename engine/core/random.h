#pragma once
#include <cstdint>

namespace lk {

/// The one random generator of the process, seeded by --seed (or by the clock when unset).
class Random {
public:
    static void Seed(uint64_t seed);
    /// An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    /// A float in [min, maxInclusive].
    static float Range(float min, float maxInclusive);
    static float Value() { return Range(0.0f, 1.0f); }
};

}  // namespace lk
