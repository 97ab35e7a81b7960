/*
 * Keeps an agent's polygon corridor in step with its move by splicing the polygons just crossed
 * onto what is left of it.
 */
#include "engine/navigation/agent_steering.h"

#include <algorithm>
#include <cstring>

namespace lk::nav {

int AdvanceCorridor(std::span<dtPolyRef> corridor, int count, std::span<const dtPolyRef> visited) {
    // Searches backwards for the last crossed polygon still in the corridor: with corridor A B C D
    // and visited A B X, v = 1, cut = 1 and added = 1 give X B C D.
    for (int v = int(visited.size()) - 1; v >= 0; --v) {
        const dtPolyRef* begin = corridor.data();
        const dtPolyRef* found = std::find(begin, begin + count, visited[size_t(v)]);
        if (found == begin + count)
            continue;
        const int cut = int(found - begin);
        const int added = int(visited.size()) - 1 - v;
        // When the array is too small, the far end of the corridor is dropped.
        const int kept = std::min(count - cut, int(corridor.size()) - added);
        std::memmove(corridor.data() + added, found, size_t(kept) * sizeof(dtPolyRef));
        for (int i = 0; i < added; ++i)
            corridor[size_t(i)] = visited[visited.size() - 1 - size_t(i)];
        return added + kept;
    }
    return count;
}

}  // namespace lk::nav
