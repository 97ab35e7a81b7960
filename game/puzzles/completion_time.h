#pragma once
#include <array>

namespace lk {

/// A completion time as the results screen shows it, "mm:ss". The total is rounded to whole
/// seconds before it is split, so 59.5 s reads "01:00", never "00:60". Negative times read as 0.
/// Minutes beyond 99 keep all their digits.
struct CompletionTime {
    int totalSeconds = 0;
    std::array<char, 16> text{};  // NUL-terminated

    explicit CompletionTime(float seconds);
};

}  // namespace lk
