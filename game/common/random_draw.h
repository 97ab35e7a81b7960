#pragma once

namespace lk {

class Random;

/// A uniformly drawn index in 0..count-1 other than `lastIndex`, in one draw of `random` among the
/// allowed indices, so it always ends. With one index it is that one (even when it was the last); with
/// none, -1. A `lastIndex` outside the range excludes nothing.
int DrawOtherIndex(Random& random, int count, int lastIndex);

}  // namespace lk
