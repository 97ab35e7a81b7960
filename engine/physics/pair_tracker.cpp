/*
 * Merges two lists of touching pairs sorted by key, the last step's and this step's, and writes
 * their differences as events. The new list then replaces the old one, so each call builds on the
 * one before. A body leaving in between must be forgotten, or its pairs would exit a second time.
 */
#include "engine/physics/pair_tracker.h"

#include <algorithm>

namespace lk::physics {

void PairTracker::Update(std::span<const ContactPair> now, std::vector<PairEvent>& events) {
    size_t i = 0, j = 0;
    while (i < current_.size() || j < now.size()) {
        // A finished list counts as the larger: old keys 1, 3 against new keys 2, 3 give exit 1,
        // enter 2, stay 3.
        const bool oldFirst = j == now.size() || (i < current_.size() && current_[i].key < now[j].key);
        const bool newFirst = i == current_.size() || (j < now.size() && now[j].key < current_[i].key);
        if (oldFirst) {
            events.push_back({PairPhase::Exit, current_[i++]});
        } else if (newFirst) {
            events.push_back({PairPhase::Enter, now[j++]});
        } else if (current_[i].trigger == now[j].trigger) {
            events.push_back({PairPhase::Stay, now[j++]});
            ++i;
        } else {
            events.push_back({PairPhase::Exit, current_[i++]});
            events.push_back({PairPhase::Enter, now[j++]});
        }
    }
    // Doubling, as push_back grows: assign alone would grow to the exact count each time it rises.
    if (current_.capacity() < now.size())
        current_.reserve(std::max(now.size(), 2 * current_.capacity()));
    current_.assign(now.begin(), now.end());
}

void PairTracker::Forget(uint32_t serial, std::vector<PairEvent>& events) {
    auto involves = [serial](const ContactPair& p) {
        // The key holds one body serial in each 32-bit half, and the leaving body may be in
        // either.
        return uint32_t(p.key >> 32) == serial || uint32_t(p.key) == serial;
    };
    for (const ContactPair& p : current_)
        if (involves(p))
            events.push_back({PairPhase::Exit, p});
    std::erase_if(current_, involves);
}

}  // namespace lk::physics
