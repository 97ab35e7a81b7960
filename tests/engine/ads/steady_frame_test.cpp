// The SDK's frame work allocates nothing while ads load and while one is on screen, its overlay
// drawn by the interface toolkit.
#include <gtest/gtest.h>

#include "engine/ads.h"
#include "engine/core.h"
#include "tests/support/allocation_counter.h"

namespace lk {
namespace {

TEST(AdSdkSteadyFrame, AllocatesNothingWhileWaitingOrShowing) {
    World world;
    AdSdk& sdk = world.GetService<AdSdk>();
    ScriptedAdNetwork& network = *sdk.StandIn();
    network.Script().rewarded.loadAfter = kNever;
    network.Script().interstitial.closeAfter = kNever;
    // Played out at once, so the countdown's text stays put: each new second of a running countdown
    // is shaped again by the interface toolkit, which allocates.
    network.Script().interstitial.duration = 0;
    sdk.SetSdkKey("key");
    sdk.InitializeSdk();
    sdk.Load(AdFormat::Rewarded, "waits");
    sdk.Load(AdFormat::Interstitial, "shown");
    sdk.CreateBanner("banner", BannerPosition::TopCenter);
    for (int i = 0; i < 90 && !sdk.IsReady(AdFormat::Interstitial, "shown"); ++i)
        world.Step(1 / 60.0f);
    ASSERT_TRUE(sdk.IsReady(AdFormat::Interstitial, "shown"));
    sdk.Show(AdFormat::Interstitial, "shown");
    world.Step(1 / 60.0f);  // the displayed callback
    test::AllocationCounter counter;
    for (int i = 0; i < 120; ++i)
        world.Step(1 / 60.0f);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_TRUE(network.Overlay().shown);
}

}  // namespace
}  // namespace lk
