// The SDK and its scripted stand-in: when and in which phase callbacks arrive, every scripted
// path, the overlay's state, banners, and the seam for other networks.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/ads/ad_world.h"

namespace lk {
namespace {

using Heard = std::vector<std::string>;
using test::AdWorld;

// Frames are 0.1 s of real time and a frame's clock reads its end, so a step due at t seconds
// arrives in frame ceil(10 t). 0.1f is a little over 0.1, so sums never fall short of a whole tenth.
// By default initialisation takes 0.5 s (frame 5) and a load 1 s from the later of its request and
// initialisation: a load asked at once is ready at 1.5 s (frame 15).

TEST(AdSdk, CallbacksArriveInTheCallbacksPhaseInOrderAtTheScriptedRealTimes) {
    AdWorld w;
    AdFormatScript& rewarded = w.network.Script().rewarded;
    rewarded.duration = 2;
    rewarded.closeAfter = 3;
    w.sdk.Events(AdFormat::Rewarded).OnAdLoaded.Subscribe([&](const std::string& unit, const AdInfo&) {
        w.sdk.Show(AdFormat::Rewarded, unit);
    });
    w.Initialise();
    w.sdk.Load(AdFormat::Rewarded, "r");
    w.Run(60);
    // Shown in frame 15's callbacks: displayed is posted then, so it arrives in frame 16; the ad
    // has played its 2 s at 3.5 s (frame 35) and the user closes it at 4.5 s (frame 45). Time
    // scale 0 all along: real time drives the network.
    EXPECT_EQ(w.heard,
              (Heard{"5 initialised", "15 loaded r", "16 displayed r", "35 rewarded r", "45 hidden r"}));
}

TEST(AdSdk, EveryScriptedPathEndsAsScripted) {
    struct Case {
        const char* name;
        std::function<void(AdWorld&)> run;
        Heard expected;
    };
    // Loads the unit, waits for its loaded callback and shows it.
    const auto loadAndShow = [](AdWorld& w, AdFormat format, const char* unit) {
        w.sdk.Load(format, unit);
        while (!w.sdk.IsReady(format, unit))
            w.Run(1);
        w.sdk.Show(format, unit);
    };
    const std::vector<Case> cases = {
        {"load fails with its code",
         [](AdWorld& w) {
             w.network.Script().rewarded = {
                 .loadAfter = 0.3f, .loadFails = true, .loadErrorCode = AdErrorCode::NetworkTimeout};
             w.Initialise();
             w.sdk.Load(AdFormat::Rewarded, "r");
             w.Run(30);
         },
         {"5 initialised", "8 load failed r NetworkTimeout"}},
        {"load never completes",
         [](AdWorld& w) {
             w.network.Script().interstitial.loadAfter = kNever;
             w.Initialise();
             w.sdk.Load(AdFormat::Interstitial, "i");
             w.Run(100);
         },
         {"5 initialised"}},
        {"display fails and uses the ad up",
         [&](AdWorld& w) {
             w.network.Script().interstitial.displayFails = true;
             w.network.Script().interstitial.displayErrorCode = AdErrorCode::NetworkError;
             w.Initialise();
             loadAndShow(w, AdFormat::Interstitial, "i");
             w.Run(80);
             EXPECT_FALSE(w.sdk.IsReady(AdFormat::Interstitial, "i"));
         },
         {"5 initialised", "15 loaded i", "16 display failed i NetworkError"}},
        {"shown without a load",
         [](AdWorld& w) {
             w.Initialise();
             w.Run(5);
             w.sdk.Show(AdFormat::Interstitial, "i");
             w.Run(1);
         },
         {"5 initialised", "6 display failed i AdNotReady"}},
        {"shown while another is up: refused, and still ready",
         [&](AdWorld& w) {
             w.Initialise();
             w.sdk.Load(AdFormat::Rewarded, "r");
             loadAndShow(w, AdFormat::Interstitial, "i");
             w.sdk.Show(AdFormat::Rewarded, "r");
             w.Run(60);
             EXPECT_TRUE(w.sdk.IsReady(AdFormat::Rewarded, "r"));
         },
         // The interstitial is closed 5 s (the default) after it was shown at 1.5 s: frame 65.
         {"5 initialised", "15 loaded r", "15 loaded i", "16 displayed i",
          "16 display failed r AlreadyShowing", "65 hidden i"}},
        {"rewarded closed before its end pays nothing",
         [&](AdWorld& w) {
             w.network.Script().rewarded.duration = 5;
             w.network.Script().rewarded.closeAfter = 2;
             w.Initialise();
             loadAndShow(w, AdFormat::Rewarded, "r");
             w.Run(80);
         },
         {"5 initialised", "15 loaded r", "16 displayed r", "35 hidden r"}},
        {"reward withheld",
         [&](AdWorld& w) {
             w.network.Script().rewarded.rewardGranted = false;
             w.Initialise();
             loadAndShow(w, AdFormat::Rewarded, "r");
             w.Run(80);
         },
         {"5 initialised", "15 loaded r", "16 displayed r", "65 hidden r"}},
        {"the close button closes at once",
         [&](AdWorld& w) {
             w.network.Script().interstitial.closeAfter = kNever;
             w.Initialise();
             loadAndShow(w, AdFormat::Interstitial, "i");
             w.Run(10);
             w.network.PressClose();
             w.Run(10);
         },
         {"5 initialised", "15 loaded i", "16 displayed i", "26 hidden i"}},
        {"initialisation fails, and a second request succeeds",
         [](AdWorld& w) {
             w.network.Script().initialiseFails = true;
             w.Initialise();
             w.RunUntilHeard(10);
             w.network.Script().initialiseFails = false;
             w.sdk.InitializeSdk();
             w.Run(10);
         },
         {"5 initialisation failed NetworkError", "10 initialised"}},
        {"without a key initialisation fails",
         [](AdWorld& w) {
             w.sdk.InitializeSdk();
             w.Run(10);
         },
         {"5 initialisation failed InvalidSdkKey"}},
        {"loads wait for an initialisation that never comes",
         [](AdWorld& w) {
             w.network.Script().initialiseAfter = kNever;
             w.Initialise();
             w.sdk.Load(AdFormat::Rewarded, "r");
             w.Run(100);
             EXPECT_FALSE(w.sdk.IsInitialized());
         },
         {}},
    };
    for (const Case& c : cases) {
        AdWorld w;
        c.run(w);
        EXPECT_EQ(w.heard, c.expected) << c.name;
    }
}

TEST(AdSdk, OverlayCountsDownTheAdInRealTime) {
    AdWorld w;
    w.network.Script().interstitial.duration = 3;
    w.network.Script().interstitial.closeAfter = 4;
    w.Initialise();
    w.sdk.Load(AdFormat::Interstitial, "i");
    w.Run(15);
    ASSERT_TRUE(w.sdk.IsReady(AdFormat::Interstitial, "i"));
    EXPECT_FALSE(w.network.Overlay().shown);
    w.sdk.Show(AdFormat::Interstitial, "i");
    EXPECT_TRUE(w.network.Overlay().shown);
    EXPECT_FLOAT_EQ(w.network.Overlay().secondsLeft, 3);
    w.Run(10);  // 1 s of real time: 2 s left
    EXPECT_EQ(w.network.Overlay().adUnitId, "i");
    EXPECT_NEAR(w.network.Overlay().secondsLeft, 2, 1e-4);
    w.Run(25);  // 3.5 s: played out, not yet closed
    EXPECT_TRUE(w.network.Overlay().shown);
    EXPECT_EQ(w.network.Overlay().secondsLeft, 0);
    w.Run(5);  // 4 s: the user closes it
    EXPECT_FALSE(w.network.Overlay().shown);
}

TEST(AdSdk, BannerAppearsOnceInitialisedAndLoadedAndFollowsShowHideDestroy) {
    AdWorld w;
    w.sdk.CreateBanner("b", BannerPosition::TopCenter);
    w.sdk.ShowBanner("b");
    w.Initialise();
    const AdBanner* banner = w.network.FindBanner("b");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->position, BannerPosition::TopCenter);
    w.Run(14);  // loads 1 s after initialisation: 1.5 s, frame 15
    EXPECT_FALSE(banner->loaded);
    w.Run(1);
    EXPECT_TRUE(banner->loaded);
    EXPECT_TRUE(banner->visible);
    w.sdk.HideBanner("b");
    EXPECT_FALSE(banner->visible);
    w.sdk.DestroyBanner("b");
    EXPECT_EQ(w.network.FindBanner("b"), nullptr);
}

// A network that answers at once, inside the call, as a real SDK may from its own thread.
struct EagerNetwork : AdNetwork {
    AdNetworkListener* listener = nullptr;
    void Initialize(std::string_view, AdNetworkListener& l) override {
        listener = &l;
        l.OnInitialized({});
    }
    bool IsInitialized() const override { return listener != nullptr; }
    void Load(AdFormat format, std::string_view unit) override {
        listener->OnLoaded({format, std::string(unit), "eager"});
    }
    bool IsReady(AdFormat, std::string_view) const override { return true; }
    void Show(AdFormat, std::string_view) override {}
    void CreateBanner(std::string_view, BannerPosition) override {}
    void ShowBanner(std::string_view) override {}
    void HideBanner(std::string_view) override {}
    void DestroyBanner(std::string_view) override {}
    void Advance(double) override {}
};

TEST(AdSdk, AnyNetworksReportsWaitForTheCallbacksPhase) {
    AdWorld w;
    w.sdk.UseNetwork(std::make_unique<EagerNetwork>());
    EXPECT_EQ(w.sdk.StandIn(), nullptr);
    w.Initialise();
    w.sdk.Load(AdFormat::Interstitial, "i");
    EXPECT_TRUE(w.heard.empty());
    w.Run(1);
    EXPECT_EQ(w.heard, (Heard{"1 initialised", "1 loaded i"}));
}

TEST(AdSdk, TheKeyReachesTheLogOnlyMasked) {
    AdWorld w;
    const std::string& key = w.sdk.Settings().sdkKey;
    ASSERT_EQ(key.size(), 86u);
    Log::Capture log;
    w.sdk.SetSdkKey(key);
    w.sdk.InitializeSdk();
    w.Run(10);
    EXPECT_EQ(log.Count(MaskSecret(key)), 1u);
    EXPECT_EQ(log.Count(key), 0u);
    EXPECT_EQ(log.Count(key.substr(0, 10)), 0u);
}

}  // namespace
}  // namespace lk
