// The throttled log: each message at most once every 3 s of game time.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "game/common/debug_cooldown.h"
#include "tests/game/enemy/enemy_level.h"

namespace lk::test {
namespace {

struct Request {
    double time;
    const char* message;
    bool written;
};

// "Patrol() called" written at 10 s: dropped at 12.9 (2.9 s later), written at 13.0 (exactly the
// cooldown), then dropped until 16.0. Another message keeps a time of its own.
const Request kRequests[] = {
    {10.0, "Patrol() called", true}, {12.9, "Patrol() called", false}, {12.9, "WaitAtPoint() called", true},
    {13.0, "Patrol() called", true}, {15.9, "Patrol() called", false}, {15.9, "WaitAtPoint() called", true},
    {16.0, "Patrol() called", true},
};

TEST(DebugCooldown, WritesAMessageAtMostOnceEveryThreeSeconds) {
    World world;
    Log::Capture log;
    size_t lines = 0;
    for (const Request& r : kRequests) {
        world.GetTime().time = r.time;
        DebugCooldown::Log(world, r.message);
        const bool written = log.Lines().size() > lines;
        lines = log.Lines().size();
        EXPECT_EQ(written, r.written) << r.message << " at " << r.time;
        if (written) {
            EXPECT_EQ(log.Lines().back().message, r.message);
            EXPECT_EQ(log.Lines().back().level, LogLevel::Info);
        }
    }
}

TEST(DebugCooldown, AFreshWorldStartsWithNothingWritten) {
    Log::Capture log;
    for (int run = 0; run < 2; ++run) {
        World world;
        world.GetTime().time = 1;
        DebugCooldown::Log(world, "Patrol() called");
    }
    EXPECT_EQ(log.Count("Patrol() called"), 2u);
}

class EnemyLog : public EnemyLevel {};

TEST_F(EnemyLog, TheFrameStepsLineComesOnceEveryThreeSeconds) {
    LoadAndStart();
    // Frames at 60 Hz for 6.5 s: written in the first frame, then at the first frames 3 and 6 s
    // after it; 390 requests, 3 lines.
    Step(389);
    EXPECT_EQ(log->Count("Update() called"), 3u);
}

}  // namespace
}  // namespace lk::test
