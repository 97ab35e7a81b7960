#pragma once
// A headless world with the advertising stand-in and stand-in sites: each runs the gate with one
// row of the site table and notes its own steps, so every path of the gate can be driven.
#include <functional>
#include <string>
#include <vector>

#include "engine/ads.h"
#include "engine/core.h"
#include "game/flow/ad_site.h"

namespace lk::test {

class GateSite : public Behaviour {
    LK_BEHAVIOUR(GateSite)
public:
    explicit GateSite(const AdSiteValues& values)
        : ads(*this, values, {isAdClosed, &isRewarded, [this] { Note("highlight"); }}) {}

    bool isAdClosed = false;
    bool isRewarded = false;
    AdSite ads;
    std::vector<std::string> journal;
    double endedAt = -1;  // on the site's clock

    void Awake() override { ads.SubscribeToAdEvents(); }
    void OnDestroy() override { ads.UnsubscribeFromAdEvents(); }
    void Open() {
        StartSequence(ads.RunGate({
            .first = [this] { Note("first"); },
            .closing = [this] { End("closing"); },
            .notReady = [this] { End("not ready"); },
        }));
    }
    bool Ended() const { return endedAt >= 0; }
    double Now() const {
        const Time& t = GetWorld().GetTime();
        return ads.Values().clock == AdClock::Real ? t.unscaledTime : t.time;
    }

private:
    void Note(const std::string& step) { journal.push_back(step); }
    void End(const std::string& step) {
        Note(step);
        endedAt = Now();
    }
};

struct GateWorld {
    // 1/60 as a float lies a hair above 1/60, so a wait of a multiple of 0.2 s ends exactly on the
    // frame its time comes due (12 frames per 0.2 s), never one later.
    static constexpr float kFrame = 1.0f / 60.0f;

    World world;
    AdSdk& sdk = world.GetService<AdSdk>();
    ScriptedAdNetwork& network = *sdk.StandIn();

    GateWorld() { network.Script().initialiseAfter = 0; }
    GateSite& AddSite(const AdSiteValues& values) {
        return world.CreateObject(std::string(values.gate)).AddComponent<GateSite>(values);
    }
    /// Initialises the SDK as another object of the scene would, and waits for it.
    void InitialiseSdk() {
        sdk.SetSdkKey(sdk.Settings().sdkKey);
        sdk.InitializeSdk();
        StepUntil([&] { return sdk.IsInitialized(); }, 60);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    void StepUntil(const std::function<bool()>& done, float maxSeconds) {
        for (int i = 0; i < maxSeconds / kFrame && !done(); ++i)
            world.Step(kFrame);
    }
    float TimeScale() { return world.GetTime().timeScale; }
};

/// The lines a log capture holds, as "level: message".
inline std::vector<std::string> Lines(const Log::Capture& log) {
    std::vector<std::string> lines;
    for (const Log::Line& l : log.Lines())
        lines.push_back(std::string(Log::LevelName(l.level)) + ": " + l.message);
    return lines;
}

}  // namespace lk::test
