/*
 * Turns seconds into padded text, rounding before it splits: 125.4 becomes 125, then "02:05".
 */
#include "game/puzzles/completion_time.h"

#include <cmath>
#include <cstdio>

namespace lk {

CompletionTime::CompletionTime(float seconds) {
    totalSeconds = seconds > 0 ? int(std::lround(seconds)) : 0;
    std::snprintf(text.data(), text.size(), "%02d:%02d", totalSeconds / 60, totalSeconds % 60);
}

}  // namespace lk
