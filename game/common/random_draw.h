#pragma once

namespace lk {

/// A uniformly drawn index in 0..count-1 other than `lastIndex`, in one draw among the allowed
/// indices, so it always ends. With one index it is that one (even when it was the last); with
/// none, -1. A `lastIndex` outside the range excludes nothing.
int DrawOtherIndex(int count, int lastIndex);

}  // namespace lk
