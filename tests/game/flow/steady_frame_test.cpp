// Steady frames of the game flow allocate nothing: running and paused under the pause menu, with
// the music playing through the pause.
#include "game/settings/background_music_manager.h"
#include "tests/game/flow/pause_world.h"
#include "tests/support/allocation_counter.h"

namespace lk::test {
namespace {

TEST(FlowSteadyFrame, RunningAndPausedFramesWithMusicAllocateNothing) {
    PauseWorld w([](PauseWorld& world) {
        SceneObject& object = world.world.CreateObject("Music");
        world.world.Assets().Put<AudioClip>(
            "test/track", AudioClip::Create("track", std::vector<float>(48000 * 10, 0.1f), 1, 48000));
        auto& music = object.AddComponent<BackgroundMusicManager>();
        music.backgroundTracks = {"test/track"};
        music.trackVolumes = {0.5f};
        music.minTime = music.maxTime = 0.5f;
    });
    BackgroundMusicManager& music = *BackgroundMusicManager::Instance;
    music.StartMusic();  // the room is not the game scene, so it is started by hand
    w.Seconds(1);        // the track has begun
    ASSERT_TRUE(music.audioSource->IsPlaying());
    const auto countFrames = [&](int frames) {
        size_t allocations = 0;
        for (int i = 0; i < frames; ++i) {
            AllocationCounter counter;
            w.Frames(1);
            allocations += counter.Count();
        }
        return allocations;
    };
    EXPECT_EQ(countFrames(60), 0u) << "running";
    w.Menu().PauseGame();
    w.Frames(10);  // the menu's first layout
    EXPECT_EQ(countFrames(60), 0u) << "paused";
    EXPECT_TRUE(music.audioSource->IsPlaying());
}

}  // namespace
}  // namespace lk::test
