#pragma once
// Turns the pairs touching after each step into enter, stay and exit events.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/simulation.h"

namespace lk::physics {

enum class PairPhase : uint8_t { Enter, Stay, Exit };

struct PairEvent {
    PairPhase phase = PairPhase::Enter;
    ContactPair pair;  // for an exit, as last seen
};

/// Remembers the pairs of the last step. A pair that turns from trigger to solid (or back) exits
/// as one and enters as the other. Reuses its buffers, so steady steps do not allocate.
class PairTracker {
public:
    PairTracker() { current_.reserve(kTypicalPairs); }
    /// Appends the events that lead from the last step's pairs to `now` (sorted by key).
    void Update(std::span<const ContactPair> now, std::vector<PairEvent>& events);
    /// Appends an exit for every pair of a body leaving the simulation, and forgets them.
    void Forget(uint32_t serial, std::vector<PairEvent>& events);
    std::span<const ContactPair> Current() const { return current_; }

private:
    std::vector<ContactPair> current_;
};

}  // namespace lk::physics
