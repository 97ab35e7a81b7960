#include "game/common/random_draw.h"

#include "engine/core/random.h"

namespace lk {

int DrawOtherIndex(Random& random, int count, int lastIndex) {
    if (count <= 0)
        return -1;
    if (count == 1)
        return 0;
    if (lastIndex < 0 || lastIndex >= count)
        return random.Range(0, count);
    // Draw among the count − 1 others, then step over the excluded one.
    const int index = random.Range(0, count - 1);
    return index >= lastIndex ? index + 1 : index;
}

}  // namespace lk
