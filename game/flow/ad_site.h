#pragma once
// One place in the game that shows advertisements: its SDK callbacks and its advertising gate.
#include <functional>
#include <string>

#include "engine/ads.h"
#include "engine/core.h"
#include "game/flow/ad_site_values.h"

namespace lk {

/// How long a gate waits for the SDK's initialisation before it goes on without an ad. Without a
/// bound an SDK that never initialises would hold the intro back and the game frozen for good.
inline constexpr float kAdSdkWaitLimit = 5;

/// How long a rewarded site waits, in real time, before it asks again for an ad that failed to
/// load. Asked again at once, a network that answers every load with a failure at once would be
/// asked every frame.
inline constexpr float kRewardedRetrySeconds = 1;

/// The site's own steps around its gate; any may be empty.
struct AdGateSteps {
    std::function<void()> first;     // before anything else (a click sound)
    std::function<void()> closing;   // after the ad has closed or failed to display
    std::function<void()> notReady;  // after the warning, when no ad was ready in time
};

/// The site's flags, fields of the site's class, and what a rewarded ad buys.
struct AdSiteFlags {
    bool& isAdClosed;                       // set by the hidden and display-failed callbacks
    bool* isRewarded = nullptr;             // rewarded sites: set by the reward callback
    std::function<void()> onRewardedClose;  // rewarded sites: the hidden callback, after a reward
};

/// One site's use of the advertising SDK, held by the site's behaviour and living with it. Its
/// callbacks hear every event of the site's format, whoever asked for the ad, from
/// SubscribeToAdEvents (at the site's creation) until UnsubscribeFromAdEvents (at its destruction);
/// the events skip them once the site is destroyed. RunGate is the gate: a timed sequence of the
/// site that waits for the SDK, loads an ad, waits a bounded time for it, and shows it or goes on
/// without; it polls once per frame or per poll step and allocates nothing while it waits.
class AdSite {
public:
    AdSite(Behaviour& site, const AdSiteValues& values, AdSiteFlags flags);
    AdSite(const AdSite&) = delete;
    AdSite& operator=(const AdSite&) = delete;

    /// The site's creation: the SDK key and initialisation where the site does that, its
    /// callbacks, and a first load where the site preloads.
    void SubscribeToAdEvents();
    void UnsubscribeFromAdEvents();

    /// The gate, run by the site with StartSequence or awaited from one of its sequences.
    Sequence RunGate(AdGateSteps steps);

    const AdSiteValues& Values() const { return values_; }
    /// Events tie the callbacks to the site: they are skipped once it is destroyed.
    Handle GetHandle() const { return site_.GetHandle(); }

private:
    AdSdk& Sdk();
    const std::string& AdUnitId() { return Sdk().Settings().AdUnitId(values_.format); }
    bool IsRewarded() const { return values_.format == AdFormat::Rewarded; }
    double Now() const;
    void SetTimeScale(float scale) { site_.GetWorld().GetTime().timeScale = scale; }
    void GoOnWithoutAd(const AdGateSteps& steps);
    Sequence RetryLoadInterstitial();
    Sequence RetryLoadRewarded();

    void OnAdLoaded(const std::string& adUnitId, const AdInfo& ad);
    void OnAdLoadFailed(const std::string& adUnitId, const AdError& error);
    void OnAdDisplayed(const std::string& adUnitId, const AdInfo& ad);
    void OnAdDisplayFailed(const std::string& adUnitId, const AdError& error, const AdInfo& ad);
    void OnAdHidden(const std::string& adUnitId, const AdInfo& ad);
    void OnAdReceivedReward(const std::string& adUnitId, const AdReward& reward, const AdInfo& ad);

    Behaviour& site_;
    const AdSiteValues values_;
    AdSiteFlags flags_;
    AdSdk* sdk_ = nullptr;
    bool ownRewarded_ = false;
    SequenceHandle rewardedRetry_;  // one pending retry at most, however many loads failed
};

}  // namespace lk
