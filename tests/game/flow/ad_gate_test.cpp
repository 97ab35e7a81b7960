// The advertising gate at every site, for real through the stand-in network: no ad in time, an
// ad closed by the user, a display that fails, rewards, and an SDK that does not initialise.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/flow/ad_gate_world.h"

namespace lk {
namespace {

using Lines = std::vector<std::string>;
using test::GateSite;
using test::GateWorld;

constexpr const char* kNoAd = "Interstitial ad not ready after waiting. Proceeding without ad.";
constexpr const char* kNoAdToMenu =
    "Interstitial ad not ready after waiting. Proceeding to Main Menu without ad.";
constexpr const char* kNoRewarded = "Rewarded ad not ready after waiting. Proceeding with highlight.";

bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The callbacks' own lines ("Interstitial ad ...", "Rewarded ad ..."), leaving out the gate's.
Lines CallbackLines(const Log::Capture& log) {
    Lines out;
    for (const std::string& line : test::Lines(log))
        if (line.find(": Interstitial ad ") != std::string::npos ||
            line.find(": Rewarded ad ") != std::string::npos)
            if (line.find("not ready after waiting") == std::string::npos)
                out.push_back(line);
    return out;
}

TEST(AdGate, WithNoAdEverReadyEachSiteGoesOnAfterItsBoundedWait) {
    struct Case {
        const AdSiteValues* site;
        double seconds;  // from the site's description: settle time plus the polls' limit
        const char* warning;
        bool frozenWhileWaiting;  // the pause menu has frozen the game; the knockout freezes it
    };
    const std::vector<Case> cases = {
        {&kIntroAdSite, 3.0, kNoAd, false},
        {&kPauseMenuAdSite, 0.2 + 1.0, kNoAdToMenu, true},
        {&kKnockoutAdSite, 2.0 + 2.0, kNoAd, true},
        {&kResultsAdSite, 0.2 + 1.0, kNoAdToMenu, false},
        {&kHintAdSite, 0.2 + 1.0, kNoRewarded, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site->gate);
        GateWorld w;
        w.network.Script().interstitial.loadAfter = kNever;
        w.network.Script().rewarded.loadAfter = kNever;
        GateSite& site = w.AddSite(*c.site);
        w.InitialiseSdk();
        if (c.site == &kPauseMenuAdSite)
            w.world.GetTime().timeScale = 0;
        const double start = site.Now();
        const double gameStart = w.world.GetTime().time;
        Log::Capture log;
        site.Open();
        w.StepUntil([&] { return site.Ended(); }, 10);
        EXPECT_EQ(site.journal, (Lines{"first", "not ready"}));
        EXPECT_NEAR(site.endedAt - start, c.seconds, 1e-3);
        // Real-time waits go on while game time stands still.
        EXPECT_NEAR(w.world.GetTime().time - gameStart, c.frozenWhileWaiting ? 0 : c.seconds, 1e-3);
        EXPECT_TRUE(Has(test::Lines(log), std::string("warning: ") + c.warning));
        EXPECT_EQ(w.TimeScale(), 1);
    }
}

TEST(AdGate, PollsInSinglePrecisionAndTheIntroLogsEachPoll) {
    GateWorld w;
    w.network.Script().interstitial.loadAfter = kNever;
    GateSite& site = w.AddSite(kIntroAdSite);
    w.InitialiseSdk();
    Log::Capture log;
    site.Open();
    w.StepUntil([&] { return site.Ended(); }, 10);
    // 0.2f summed 15 times first exceeds 3 at the 15th poll (3.0000005 in single precision).
    EXPECT_EQ(log.Count("Waiting for interstitial ad to be ready... Elapsed: "), 15u);
    EXPECT_EQ(log.Count("Waiting for interstitial ad to be ready... Elapsed: 0.2/3"), 1u);
}

TEST(AdGate, TheIntroLogsItsStepsInOrderAroundAShownAd) {
    GateWorld w;
    w.network.Script().interstitial = {.loadAfter = 0.5f, .duration = 1, .closeAfter = 1};
    GateSite& site = w.AddSite(kIntroAdSite);
    w.InitialiseSdk();
    Log::Capture log;
    site.Open();
    w.StepUntil([&] { return site.Ended(); }, 10);
    // Polls end at 0.2, 0.4 and 0.6 s; the ad is ready at 0.5 s, so the third poll finds it.
    EXPECT_EQ(test::Lines(log), (Lines{
                                    "info: Waiting for the ad SDK to initialize...",
                                    "info: Done waiting: the ad SDK is initialized.",
                                    "info: Loading interstitial ad...",
                                    "info: Waiting for interstitial ad to be ready... Elapsed: 0.2/3",
                                    "info: Waiting for interstitial ad to be ready... Elapsed: 0.4/3",
                                    "info: Interstitial ad loaded.",
                                    "info: Waiting for interstitial ad to be ready... Elapsed: 0.6/3",
                                    "info: Showing interstitial ad...",
                                    "info: Interstitial ad displayed.",
                                    "info: Interstitial ad hidden.",
                                }));
    EXPECT_EQ(site.journal, (Lines{"first", "closing"}));
}

// Runs a site's gate through one ready ad and watches the overlay and the time scale.
struct AdRun {
    Lines journal;
    Lines callbackLines;
    float timeScaleWhileShown = -1;
    double secondsShown = 0;
    float timeScaleAfter = -1;
};

AdRun RunWithAd(const AdSiteValues& values, const AdFormatScript& script) {
    GateWorld w;
    w.network.Script().interstitial = script;
    w.network.Script().rewarded = script;
    GateSite& site = w.AddSite(values);
    w.InitialiseSdk();
    if (&values == &kPauseMenuAdSite)
        w.world.GetTime().timeScale = 0;  // as the pause menu leaves it
    AdRun run;
    Log::Capture log;
    site.Open();
    while (!site.Ended() && w.world.GetTime().unscaledTime < 10) {
        w.Step();
        if (w.network.Overlay().shown) {
            run.timeScaleWhileShown = w.TimeScale();
            run.secondsShown += GateWorld::kFrame;
        }
    }
    run.timeScaleAfter = w.TimeScale();
    w.Step(60);  // a second more: the rewarded site loads its next ad
    run.journal = site.journal;
    run.callbackLines = CallbackLines(log);
    return run;
}

TEST(AdGate, AReadyAdShowsWithTheGameFrozenAndTheGameGoesOnWhenTheUserClosesIt) {
    const AdFormatScript script{.loadAfter = 0.1f, .duration = 2, .closeAfter = 2};
    const Lines interstitial{"info: Interstitial ad loaded.", "info: Interstitial ad displayed.",
                             "info: Interstitial ad hidden."};
    struct Case {
        const AdSiteValues* site;
        float timeScaleWhileShown;  // the intro alone lets time run behind its ad
        Lines journal;
        Lines callbackLines;
    };
    const std::vector<Case> cases = {
        {&kIntroAdSite, 1, {"first", "closing"}, interstitial},
        {&kPauseMenuAdSite, 0, {"first", "closing"}, interstitial},
        {&kKnockoutAdSite, 0, {"first", "closing"}, interstitial},
        {&kResultsAdSite, 0, {"first", "closing"}, interstitial},
        // The reward comes at the ad's end, before it is hidden; the hidden callback highlights
        // and asks for the next ad.
        {&kHintAdSite,
         0,
         {"first", "highlight", "closing"},
         {"info: Rewarded ad loaded.", "info: Rewarded ad displayed.", "info: Rewarded ad reward received.",
          "info: Rewarded ad hidden.", "info: Rewarded ad loaded."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site->gate);
        const AdRun run = RunWithAd(*c.site, script);
        EXPECT_EQ(run.journal, c.journal);
        EXPECT_EQ(run.callbackLines, c.callbackLines);
        EXPECT_EQ(run.timeScaleWhileShown, c.timeScaleWhileShown);
        EXPECT_NEAR(run.secondsShown, 2, 1.5 * GateWorld::kFrame);  // the user's 2 s, in real time
        EXPECT_EQ(run.timeScaleAfter, 1);
    }
}

TEST(AdGate, AnAdThatFailsToDisplayEndsTheGateAsIfClosed) {
    const AdFormatScript script{
        .loadAfter = 0.1f, .displayFails = true, .displayErrorCode = AdErrorCode::NetworkError};
    const auto interstitial = [](const char* level) {
        return Lines{"info: Interstitial ad loaded.",
                     std::string(level) + ": Interstitial ad failed to display: NetworkError"};
    };
    struct Case {
        const AdSiteValues* site;
        Lines callbackLines;
    };
    const std::vector<Case> cases = {
        {&kIntroAdSite, interstitial("warning")},
        {&kPauseMenuAdSite, interstitial("info")},
        {&kKnockoutAdSite, interstitial("info")},
        {&kResultsAdSite, interstitial("info")},
        // No reward and no highlight; the next ad is asked for at once.
        {&kHintAdSite,
         {"info: Rewarded ad loaded.", "info: Rewarded ad failed to display: NetworkError",
          "info: Rewarded ad loaded."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site->gate);
        const AdRun run = RunWithAd(*c.site, script);
        EXPECT_EQ(run.journal, (Lines{"first", "closing"}));
        EXPECT_EQ(run.callbackLines, c.callbackLines);
        EXPECT_EQ(run.secondsShown, 0);
        EXPECT_EQ(run.timeScaleAfter, 1);
    }
}

TEST(AdGate, TheHintHighlightsOnlyWhenTheRewardWasReceived) {
    struct Case {
        const char* name;
        AdFormatScript script;
        bool highlights;
    };
    const std::vector<Case> cases = {
        {"watched to the end", {.loadAfter = 0.1f, .duration = 2, .closeAfter = 2}, true},
        {"closed before the end", {.loadAfter = 0.1f, .duration = 5, .closeAfter = 2}, false},
        {"reward withheld",
         {.loadAfter = 0.1f, .duration = 2, .closeAfter = 2, .rewardGranted = false},
         false},
    };
    for (const Case& c : cases) {
        const AdRun run = RunWithAd(kHintAdSite, c.script);
        const Lines journal =
            c.highlights ? Lines{"first", "highlight", "closing"} : Lines{"first", "closing"};
        EXPECT_EQ(run.journal, journal) << c.name;
        EXPECT_EQ(std::count(run.callbackLines.begin(), run.callbackLines.end(),
                             "info: Rewarded ad reward received."),
                  c.highlights ? 1 : 0)
            << c.name;
        EXPECT_EQ(run.timeScaleWhileShown, 0) << c.name;
        EXPECT_EQ(run.timeScaleAfter, 1) << c.name;
    }
}

TEST(AdGate, AnSdkThatDoesNotInitialiseInTimeLetsEverySiteGoOn) {
    const std::vector<std::pair<const AdSiteValues*, const char*>> cases = {
        {&kIntroAdSite, kNoAd},         {&kPauseMenuAdSite, kNoAdToMenu}, {&kKnockoutAdSite, kNoAd},
        {&kResultsAdSite, kNoAdToMenu}, {&kHintAdSite, kNoRewarded},
    };
    for (const auto& [values, warning] : cases) {
        SCOPED_TRACE(values->gate);
        GateWorld w;
        w.network.Script().initialiseAfter = kNever;
        GateSite& site = w.AddSite(*values);
        w.sdk.InitializeSdk();  // as the sites that set the SDK up do; the intro relies on them
        Log::Capture log;
        site.Open();
        w.StepUntil([&] { return site.Ended(); }, 10);
        EXPECT_EQ(site.journal, (Lines{"first", "not ready"}));
        EXPECT_NEAR(site.endedAt, kAdSdkWaitLimit, 1e-3);
        const Lines lines = test::Lines(log);
        EXPECT_TRUE(Has(lines, "warning: The ad SDK is not initialized after 5 s."));
        EXPECT_TRUE(Has(lines, std::string("warning: ") + warning));
        EXPECT_EQ(w.TimeScale(), 1);
    }
}

TEST(AdGate, AnSdkThatInitialisesLateDelaysTheGateByAsMuch) {
    GateWorld w;
    w.network.Script().initialiseAfter = 0.5f;
    w.network.Script().interstitial.loadAfter = kNever;
    GateSite& site = w.AddSite(kKnockoutAdSite);  // requests initialisation when created
    site.Open();
    w.StepUntil([&] { return site.Ended(); }, 10);
    EXPECT_NEAR(site.endedAt, 0.5 + 4.0, 1e-3);  // the wait for the SDK, then the knockout's 4 s
    EXPECT_EQ(site.journal, (Lines{"first", "not ready"}));
}

}  // namespace
}  // namespace lk
