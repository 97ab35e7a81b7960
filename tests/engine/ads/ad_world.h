#pragma once
// A headless world with the advertising SDK and a journal of every callback it raised, each
// marked with the frame it arrived in.
#include <string>
#include <vector>

#include "engine/ads.h"
#include "engine/core.h"

namespace lk::test {

struct AdWorld {
    static constexpr float kFrame = 0.1f;  // real seconds per frame: times below count in tenths

    World world;
    AdSdk& sdk = world.GetService<AdSdk>();
    ScriptedAdNetwork& network = *sdk.StandIn();
    std::vector<std::string> heard;
    bool inCallbacksPhase = false;

    AdWorld() {
        world.GetTime().timeScale = 0;  // ads run on real time: the game stands still behind them
        // Added after the SDK's own input hook: callbacks heard between these two hooks arrived in
        // the callbacks phase.
        world.AddPhaseHook(Phase::Input, [this](float) { inCallbacksPhase = true; });
        world.AddPhaseHook(Phase::Callbacks, [this](float) { inCallbacksPhase = false; });
        sdk.OnSdkInitialized.Subscribe([this](const AdSdkConfiguration&) { Note("initialised"); });
        sdk.OnSdkInitializationFailed.Subscribe(
            [this](const AdError& e) { Note("initialisation failed " + Name(e)); });
        for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
            FullscreenAdEvents& events = sdk.Events(format);
            events.OnAdLoaded.Subscribe([this](const std::string& u, const AdInfo&) { Note("loaded " + u); });
            events.OnAdLoadFailed.Subscribe(
                [this](const std::string& u, const AdError& e) { Note("load failed " + u + " " + Name(e)); });
            events.OnAdDisplayed.Subscribe(
                [this](const std::string& u, const AdInfo&) { Note("displayed " + u); });
            events.OnAdDisplayFailed.Subscribe([this](const std::string& u, const AdError& e, const AdInfo&) {
                Note("display failed " + u + " " + Name(e));
            });
            events.OnAdReceivedReward.Subscribe(
                [this](const std::string& u, const AdReward&, const AdInfo&) { Note("rewarded " + u); });
            events.OnAdHidden.Subscribe([this](const std::string& u, const AdInfo&) { Note("hidden " + u); });
        }
    }
    void Initialise() {
        sdk.SetSdkKey("key");
        sdk.InitializeSdk();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    // Runs until a callback arrives or `frames` have passed.
    void RunUntilHeard(int frames) {
        const size_t before = heard.size();
        for (int i = 0; i < frames && heard.size() == before; ++i)
            world.Step(kFrame);
    }
    void Note(const std::string& what) {
        heard.push_back(std::to_string(world.GetTime().frameCount) + " " + what +
                        (inCallbacksPhase ? "" : " (outside the callbacks phase)"));
    }
    static std::string Name(const AdError& e) { return std::string(AdErrorCodeName(e.code)); }
};

}  // namespace lk::test
