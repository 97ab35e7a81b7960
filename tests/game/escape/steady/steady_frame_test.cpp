// The sockets' steady frames allocate nothing: a valve's steam and hiss dying away frame by frame
// while the lamps wait to light.
#include <gtest/gtest.h>

#include "tests/game/escape/socket_room.h"
#include "tests/support/allocation_counter.h"

namespace lk::test {
namespace {

TEST(SocketsSteadyFrame, TheSteamDyingAwayAndTheLampsWaitingAllocateNothing) {
    SocketRoom room;
    ParticleEmitter& steam = room.w.world.CreateObject("Steam").AddComponent<ParticleEmitter>();
    AudioSource& hiss = room.w.world.CreateObject("Hiss").AddComponent<AudioSource>();
    steam.rate = 40;
    hiss.SetVolume(0.8f);
    room.valves.smokeParticleSystem1 = &steam;
    room.valves.smokeAudioSource1 = &hiss;
    room.Hold("RedLever");
    room.Enter("RedSocket");  // its small lamp waits 1 s
    room.Hold("Valve1");
    room.Enter("ValveSocket1");
    room.w.Step();  // the fade's first frame starts what later frames reuse
    AllocationCounter allocations;
    for (int i = 0; i < 30; ++i)
        room.w.Step();
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_LT(steam.rate, 40) << "the fade ran during the counted frames";
}

}  // namespace
}  // namespace lk::test
