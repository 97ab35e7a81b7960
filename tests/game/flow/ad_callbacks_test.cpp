// The callbacks each site registers: they hear every ad of their format, whoever showed it, until
// the site removes them; load failures are retried as each site does.
#include <gtest/gtest.h>

#include "tests/game/flow/ad_gate_world.h"

namespace lk {
namespace {

using Lines = std::vector<std::string>;
using test::GateSite;
using test::GateWorld;

// Loads and shows one interstitial of the build's unit from outside any site, as another site's
// gate would, and waits until it has closed (0.1 s to load, 0.5 s on screen).
void ShowOneInterstitial(GateWorld& w) {
    const std::string& unit = w.sdk.Settings().interstitialAdUnitId;
    w.network.Script().interstitial = {.loadAfter = 0.1f, .duration = 0.5f, .closeAfter = 0.5f};
    w.sdk.Load(AdFormat::Interstitial, unit);
    w.StepUntil([&] { return w.sdk.IsReady(AdFormat::Interstitial, unit); }, 1);
    w.sdk.Show(AdFormat::Interstitial, unit);
    w.Step();  // displayed
    w.StepUntil([&] { return !w.network.Overlay().shown; }, 1);
    w.Step();  // hidden
}

TEST(AdCallbacks, EverySubscribedSiteHearsEveryAdUntilItUnsubscribes) {
    GateWorld w;
    GateSite& menu = w.AddSite(kPauseMenuAdSite);
    GateSite& enemy = w.AddSite(kKnockoutAdSite);
    w.InitialiseSdk();
    w.world.GetTime().timeScale = 0;
    {
        Log::Capture log;
        ShowOneInterstitial(w);
        EXPECT_TRUE(menu.isAdClosed);
        EXPECT_TRUE(enemy.isAdClosed);
        EXPECT_EQ(log.Count("Interstitial ad hidden."), 2u);
        EXPECT_EQ(w.TimeScale(), 1) << "the enemy's hidden callback unfreezes the game";
    }
    enemy.ads.UnsubscribeFromAdEvents();
    menu.isAdClosed = enemy.isAdClosed = false;
    w.world.GetTime().timeScale = 0;
    Log::Capture log;
    ShowOneInterstitial(w);
    EXPECT_TRUE(menu.isAdClosed);
    EXPECT_FALSE(enemy.isAdClosed);
    EXPECT_EQ(log.Count("Interstitial ad displayed."), 1u);
    EXPECT_EQ(log.Count("Interstitial ad hidden."), 1u);
    EXPECT_EQ(w.TimeScale(), 0) << "nobody left to unfreeze it";
}

TEST(AdCallbacks, LoadFailuresAreRetriedTheWayEachSiteDoes) {
    // Every load fails 0.5 s after it is asked. The run lasts 2.2 s from the first request.
    struct Case {
        const AdSiteValues* site;
        Lines expected;
    };
    const std::vector<Case> cases = {
        // Fails at 0.5 s, retries 1 s of game time later (1.5 s), fails again at 2 s.
        {&kIntroAdSite,
         {"warning: Interstitial ad failed to load: NoFill", "info: Retrying to load interstitial ad...",
          "warning: Interstitial ad failed to load: NoFill"}},
        // Logs it and waits for its next gate.
        {&kPauseMenuAdSite, {"info: Interstitial ad failed to load: NoFill"}},
        // Asks again 1 s of real time later: fails at 0.5 s, retries at 1.5 s, fails at 2 s.
        {&kHintAdSite,
         {"info: Rewarded ad failed to load: NoFill", "info: Retrying to load rewarded ad...",
          "info: Rewarded ad failed to load: NoFill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site->gate);
        GateWorld w;
        AdFormatScript& script = w.network.Script().For(c.site->format);
        script = {.loadAfter = 0.5f, .loadFails = true};
        Log::Capture log;
        GateSite& site = w.AddSite(*c.site);  // the hint site preloads when created
        if (!c.site->preloads) {
            w.InitialiseSdk();
            w.sdk.Load(c.site->format, w.sdk.Settings().AdUnitId(c.site->format));
        }
        w.Step(static_cast<int>(2.2f / GateWorld::kFrame));
        Lines lines;
        for (const std::string& line : test::Lines(log))
            if (line.find("ad failed to load") != std::string::npos ||
                line.find("Retrying") != std::string::npos)
                lines.push_back(line);
        EXPECT_EQ(lines, c.expected);
        EXPECT_FALSE(site.isAdClosed);
    }
}

}  // namespace
}  // namespace lk
