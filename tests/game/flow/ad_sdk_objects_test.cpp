// The two small SDK behaviours: the initialiser starts the SDK, the banner script puts a banner up.
#include <gtest/gtest.h>

#include "engine/ads.h"
#include "engine/core.h"
#include "game/flow/banner_ad_script.h"

namespace lk {
namespace {

TEST(AdSdkObjects, InitialiserStartsTheSdkAndTheBannerAppearsAtTheTopCentre) {
    World world;
    AdSdk& sdk = world.GetService<AdSdk>();
    Log::Capture log;
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("tests/content/ads/sdk_objects.yaml", error)) << error;
    // The stand-in's defaults: initialised after 0.5 s, the banner loaded 1 s later.
    for (int i = 0; i < 20; ++i)
        world.Step(0.1f);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(log.Count("The ad SDK is initialized."), 1u);
    const AdBanner* banner = sdk.StandIn()->FindBanner(sdk.Settings().bannerAdUnitId);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->position, BannerPosition::TopCenter);
    EXPECT_TRUE(banner->visible);
    EXPECT_TRUE(banner->loaded);
    EXPECT_EQ(log.Count(sdk.Settings().sdkKey), 0u);
}

TEST(AdSdkObjects, TheBannerScriptLeavesInitialisationToOthers) {
    World world;
    world.CreateObject("Banner").AddComponent<BannerAdScript>();
    for (int i = 0; i < 30; ++i)
        world.Step(0.1f);
    AdSdk& sdk = world.GetService<AdSdk>();
    EXPECT_FALSE(sdk.IsInitialized());
    const AdBanner* banner = sdk.StandIn()->FindBanner(sdk.Settings().bannerAdUnitId);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->visible);
    EXPECT_FALSE(banner->loaded);
}

}  // namespace
}  // namespace lk
