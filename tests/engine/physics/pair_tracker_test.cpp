#include "engine/physics/pair_tracker.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace lk::physics {
namespace {

// "1-2" is the solid pair of bodies with serials 1 and 2, "1~2" the same pair as a trigger.
std::vector<ContactPair> Frame(const std::string& text) {
    std::vector<ContactPair> pairs;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const size_t split = token.find_first_of("-~");
        ContactPair p;
        p.key = (uint64_t(std::stoul(token.substr(0, split))) << 32) | std::stoul(token.substr(split + 1));
        p.trigger = token[split] == '~';
        pairs.push_back(p);
    }
    return pairs;
}

// "+" enter, "=" stay, "x" exit.
std::string Describe(const std::vector<PairEvent>& events) {
    std::string out;
    for (const PairEvent& e : events) {
        if (!out.empty())
            out += ' ';
        out += e.phase == PairPhase::Enter ? '+' : e.phase == PairPhase::Stay ? '=' : 'x';
        out += std::to_string(e.pair.key >> 32) + (e.pair.trigger ? '~' : '-') +
               std::to_string(uint32_t(e.pair.key));
    }
    return out;
}

TEST(PairTracker, EntersStaysAndExits) {
    struct Case {
        std::vector<std::string> frames, events;
    };
    const Case cases[] = {
        {{"", "1-2", "1-2", ""}, {"", "+1-2", "=1-2", "x1-2"}},
        {{"1-2 1-4", "1-3 1-4", "1-3"}, {"+1-2 +1-4", "x1-2 +1-3 =1-4", "=1-3 x1-4"}},
        // A pair that turns from trigger to solid leaves as one and arrives as the other.
        {{"1~2", "1-2", "1-2"}, {"+1~2", "x1~2 +1-2", "=1-2"}},
        {{"2~3", "", "2~3"}, {"+2~3", "x2~3", "+2~3"}},
    };
    for (const Case& c : cases) {
        PairTracker tracker;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            std::vector<PairEvent> events;
            tracker.Update(Frame(c.frames[i]), events);
            EXPECT_EQ(Describe(events), c.events[i]) << "frame " << i << " of " << c.frames[0];
        }
    }
}

TEST(PairTracker, ForgettingABodyEndsItsPairsOnly) {
    PairTracker tracker;
    std::vector<PairEvent> events;
    tracker.Update(Frame("1-2 1~3 2-3"), events);
    events.clear();
    tracker.Forget(3, events);
    EXPECT_EQ(Describe(events), "x1~3 x2-3");
    events.clear();
    tracker.Update(Frame("1-2"), events);  // the next step has no pair with 3 either: no second exit
    EXPECT_EQ(Describe(events), "=1-2");
}

}  // namespace
}  // namespace lk::physics
