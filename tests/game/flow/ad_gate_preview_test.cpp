// The gate preview of scripted runs: the scene tests/content/ads/overlay.yaml, frame by frame.
#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

#include "engine/ads.h"
#include "engine/core.h"
#include "tests/support/temp_folder.h"

namespace lk {
namespace {

// Plays the scene at 60 frames a second and checks it two ways: the frames in which the overlay
// was up, and the log lines paired with their frame numbers.
TEST(AdGatePreview, TheOverlaySceneShowsTheIntrosAdBetweenTheFramesItsCommentGives) {
    World world;
    Log::Capture log;
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("tests/content/ads/overlay.yaml", error)) << error;
    // Held by reference, so each pass of the loop reads the state the step has just left.
    const AdOverlayState& overlay = world.GetService<AdSdk>().StandIn()->Overlay();
    // Zero means not seen yet; the frame count is already 1 in the first step.
    int64_t firstShown = 0, lastShown = 0;
    // 420 frames are 7 s, which leaves 30 frames after the ad is hidden to catch a late line or a
    // second showing.
    for (int i = 0; i < 420; ++i) {
        world.Step(1.0f / 60.0f);
        if (!overlay.shown)
            continue;
        if (!firstShown)
            firstShown = world.GetTime().frameCount;
        lastShown = world.GetTime().frameCount;
    }
    // Frames 90 to 389 are 300 frames, 5 s on screen.
    EXPECT_EQ(firstShown, 90);
    EXPECT_EQ(lastShown, 389);  // hidden in frame 390
    std::vector<std::string> gate;
    // The network's own lines are dropped; the rest must match exactly, so an extra line or one a
    // frame late fails.
    for (const Log::Line& l : log.Lines())
        if (l.message.find("Ad network") == std::string::npos)
            gate.push_back(std::to_string(l.frame) + " " + l.message);
    // Polls come 0.2 s apart, 12 frames: from 30 to 42, 54 and so on, the fifth at 90 finding the
    // ad loaded.
    EXPECT_EQ(gate, (std::vector<std::string>{
                        "1 Ad gate preview: started.",  // Start() runs in the first frame
                        "1 Waiting for the ad SDK to initialize...",
                        "30 The ad SDK is initialized.",
                        "30 Done waiting: the ad SDK is initialized.",
                        "30 Loading interstitial ad...",
                        "42 Waiting for interstitial ad to be ready... Elapsed: 0.2/3",
                        "54 Waiting for interstitial ad to be ready... Elapsed: 0.4/3",
                        "66 Waiting for interstitial ad to be ready... Elapsed: 0.6/3",
                        "78 Waiting for interstitial ad to be ready... Elapsed: 0.8/3",
                        "90 Interstitial ad loaded.",
                        "90 Waiting for interstitial ad to be ready... Elapsed: 1/3",
                        "90 Showing interstitial ad...",
                        "91 Interstitial ad displayed.",
                        "390 Interstitial ad hidden.",
                        "390 Ad gate preview: the ad has closed.",
                    }));
}

TEST(AdGatePreview, AnUnknownSiteIsAnErrorAndNothingRuns) {
    const std::string path = test::ProcessTempFolder().File("unknown-site.yaml");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(path) << "objects:\n  - name: P\n    components:\n      - type: AdGatePreview\n"
                           "        gate: Nobody.Run\n";
    World world;
    Log::Capture log;
    std::string error;
    // The load itself succeeds; the unknown name shows up only in the log.
    ASSERT_TRUE(world.LoadSceneNow(path, error)) << error;
    for (int i = 0; i < 10; ++i)
        world.Step(0.1f);
    EXPECT_TRUE(
        log.Contains("AdGatePreview on 'P': no advertising site is named 'Nobody.Run'", LogLevel::Error));
    // The error spells AdGatePreview as one word, so this counts only the lines of a running
    // preview.
    EXPECT_EQ(log.Count("Ad gate preview"), 0u);
}

}  // namespace
}  // namespace lk
