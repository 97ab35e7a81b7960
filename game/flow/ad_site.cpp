/*
 * Takes one place in the game through a full-screen ad, from waiting for the SDK to going on
 * afterwards. RunGate is the main path: it loads the ad, polls until it is ready or the limit is
 * reached, shows it and waits for `isAdClosed`. The SDK callbacks raise that flag, so
 * SubscribeToAdEvents must come before RunGate. When the SDK or the ad is not ready in time, the
 * gate ends in GoOnWithoutAd instead. The site's values choose the format, the clock, the freezing
 * of time and the retries, so one sequence serves differing sites.
 */
#include "game/flow/ad_site.h"

namespace lk {

namespace {

// The log lines of the callbacks, per format.
struct AdLines {
    // The two failure lines end in a colon and a space because WithCode appends the error's name
    // to them.
    std::string_view loaded, loadFailed, displayed, displayFailed, hidden;
};
constexpr AdLines kInterstitialLines{"Interstitial ad loaded.",
                                     "Interstitial ad failed to load: ", "Interstitial ad displayed.",
                                     "Interstitial ad failed to display: ", "Interstitial ad hidden."};
constexpr AdLines kRewardedLines{"Rewarded ad loaded.",
                                 "Rewarded ad failed to load: ", "Rewarded ad displayed.",
                                 "Rewarded ad failed to display: ", "Rewarded ad hidden."};

const AdLines& LinesFor(AdFormat format) {
    return format == AdFormat::Rewarded ? kRewardedLines : kInterstitialLines;
}

std::string WithCode(std::string_view line, const AdError& error) {
    return std::string(line) + std::string(AdErrorCodeName(error.code));
}

// A wait on the site's clock.
struct SiteWait : WaitBase {
    AdClock clock;
    float seconds;
    SiteWait(AdClock c, float s) : clock(c), seconds(s) {}
    // Passes the coroutine on to the engine's own wait, so the clock can be chosen at run time. A
    // wait on the real clock still ends at time scale 0.
    void await_suspend(Sequence::Handle h) const {
        if (clock == AdClock::Real)
            WaitRealSeconds(seconds).await_suspend(h);
        else
            WaitSeconds(seconds).await_suspend(h);
    }
};

}  // namespace

// The fallback flag lies inside this object and the SDK's events hold its address, so a site must
// not be copied or moved once it is in use.
AdSite::AdSite(Behaviour& site, const AdSiteValues& values, AdSiteFlags flags)
    : site_(site), values_(values), flags_(std::move(flags)) {
    // A rewarded site that keeps no flag of its own still counts the reward somewhere.
    if (!flags_.isRewarded)
        flags_.isRewarded = &ownRewarded_;
}

AdSdk& AdSite::Sdk() {
    if (!sdk_)
        sdk_ = &site_.GetWorld().GetService<AdSdk>();
    return *sdk_;
}

double AdSite::Now() const {
    const Time& t = site_.GetWorld().GetTime();
    return values_.clock == AdClock::Real ? t.unscaledTime : t.time;
}

void AdSite::SubscribeToAdEvents() {
    AdSdk& sdk = Sdk();
    if (values_.setsUpSdk) {
        sdk.SetSdkKey(sdk.Settings().sdkKey);
        sdk.InitializeSdk();
    }
    FullscreenAdEvents& events = sdk.Events(values_.format);
    events.OnAdLoaded.Subscribe(this, &AdSite::OnAdLoaded);
    events.OnAdLoadFailed.Subscribe(this, &AdSite::OnAdLoadFailed);
    events.OnAdDisplayed.Subscribe(this, &AdSite::OnAdDisplayed);
    events.OnAdDisplayFailed.Subscribe(this, &AdSite::OnAdDisplayFailed);
    events.OnAdHidden.Subscribe(this, &AdSite::OnAdHidden);
    if (IsRewarded())
        events.OnAdReceivedReward.Subscribe(this, &AdSite::OnAdReceivedReward);
    // Requested after subscribing, so the outcome of this load reaches the callbacks.
    if (values_.preloads)
        sdk.Load(values_.format, AdUnitId());
}

void AdSite::UnsubscribeFromAdEvents() {
    FullscreenAdEvents& events = Sdk().Events(values_.format);
    events.OnAdLoaded.Unsubscribe(this, &AdSite::OnAdLoaded);
    events.OnAdLoadFailed.Unsubscribe(this, &AdSite::OnAdLoadFailed);
    events.OnAdDisplayed.Unsubscribe(this, &AdSite::OnAdDisplayed);
    events.OnAdDisplayFailed.Unsubscribe(this, &AdSite::OnAdDisplayFailed);
    events.OnAdHidden.Unsubscribe(this, &AdSite::OnAdHidden);
    events.OnAdReceivedReward.Unsubscribe(this, &AdSite::OnAdReceivedReward);
}

Sequence AdSite::RunGate(AdGateSteps steps) {
    const AdSiteValues& v = values_;
    AdSdk& sdk = Sdk();
    if (v.freezesFirst)
        SetTimeScale(0);
    if (steps.first)
        steps.first();

    if (v.narrates)
        Log::Info("Waiting for the ad SDK to initialize...");
    const double sdkWaitStart = Now();
    while (!sdk.IsInitialized() && Now() - sdkWaitStart < kAdSdkWaitLimit)
        co_await NextFrame();
    // The loop ends either on success or on the time limit, so the state is asked again to tell
    // the two apart.
    if (!sdk.IsInitialized()) {
        Log::Warning(Format("The ad SDK is not initialized after {0} s.", kAdSdkWaitLimit));
        GoOnWithoutAd(steps);
        co_return;
    }
    if (v.narrates)
        Log::Info("Done waiting: the ad SDK is initialized.");

    const std::string& adUnitId = AdUnitId();
    sdk.Load(v.format, adUnitId);
    if (v.narrates)
        Log::Info("Loading interstitial ad...");
    if (v.settleSeconds > 0)
        co_await SiteWait(v.clock, v.settleSeconds);

    // Single precision on purpose: with a step of 0.2 the sums land just above 1, 2 and 3, so the
    // loop ends after 5, 10 and 15 polls.
    const float waitTime = v.limitSeconds;
    // Adds up nominal poll lengths, not measured time, and leaves out `settleSeconds`, so the gate
    // can wait longer than `limitSeconds` in all.
    float elapsedTime = 0;
    while (!sdk.IsReady(v.format, adUnitId) && waitTime > elapsedTime) {
        co_await SiteWait(v.clock, v.pollSeconds);
        elapsedTime += v.pollSeconds;
        if (v.narrates)
            Log::Info(
                Format("Waiting for interstitial ad to be ready... Elapsed: {0}/{1}", elapsedTime, waitTime));
    }
    // Asks for readiness, not for the time spent, so an ad that became ready during the last poll
    // is still shown.
    if (!sdk.IsReady(v.format, adUnitId)) {
        GoOnWithoutAd(steps);
        co_return;
    }

    if (v.narrates)
        Log::Info("Showing interstitial ad...");
    if (v.freezesBeforeShowing)
        SetTimeScale(0);
    // Clears a reward left from an earlier ad, which OnAdHidden would otherwise pay out again.
    if (IsRewarded())
        *flags_.isRewarded = false;
    // Must be cleared before Show: a leftover true would end the wait below at once, and clearing
    // it afterwards could wipe out a callback that had already come.
    flags_.isAdClosed = false;
    sdk.Show(v.format, adUnitId);
    // There is no time limit here. OnAdHidden or OnAdDisplayFailed ends the wait, so the site has
    // to stay subscribed while an ad is up.
    while (!flags_.isAdClosed)
        co_await NextFrame();
    if (v.unfreezesAfterAd)
        SetTimeScale(1);
    // Also reached when the ad failed to display, so this step is no proof that an ad was seen or
    // a reward earned.
    if (steps.closing)
        steps.closing();
}

// The common exit for an SDK that did not start and an ad that did not get ready. Time is set
// running again before `notReady`, and the `closing` step is not called on this path.
void AdSite::GoOnWithoutAd(const AdGateSteps& steps) {
    Log::Warning(values_.notReadyWarning);
    if (values_.unfreezesWithoutAd)
        SetTimeScale(1);
    if (steps.notReady)
        steps.notReady();
}

// Game time: the intro runs at time scale 1.
Sequence AdSite::RetryLoadInterstitial() {
    co_await WaitSeconds(1);
    Log::Info("Retrying to load interstitial ad...");
    Sdk().Load(values_.format, AdUnitId());
}

// Real time: a rewarded ad may be asked for while the game stands still.
Sequence AdSite::RetryLoadRewarded() {
    co_await WaitRealSeconds(kRewardedRetrySeconds);
    Log::Info("Retrying to load rewarded ad...");
    Sdk().Load(values_.format, AdUnitId());
}

void AdSite::OnAdLoaded(const std::string&, const AdInfo&) {
    Log::Info(LinesFor(values_.format).loaded);
}

void AdSite::OnAdLoadFailed(const std::string&, const AdError& error) {
    Log::Write(values_.failureLevel, WithCode(LinesFor(values_.format).loadFailed, error));
    // While one retry is pending, further failures do not start a second one.
    if (IsRewarded() && !site_.IsRunning(rewardedRetry_))
        rewardedRetry_ = site_.StartSequence(RetryLoadRewarded());
    // A retry that fails comes back through this callback and starts the next, so such a site
    // keeps on trying.
    if (values_.retriesFailedLoads)
        site_.StartSequence(RetryLoadInterstitial());
}

void AdSite::OnAdDisplayed(const std::string&, const AdInfo&) {
    Log::Info(LinesFor(values_.format).displayed);
}

void AdSite::OnAdDisplayFailed(const std::string&, const AdError& error, const AdInfo&) {
    Log::Write(values_.failureLevel, WithCode(LinesFor(values_.format).displayFailed, error));
    // A failed display counts as closed; otherwise RunGate would go on waiting for an ad that
    // never appeared.
    flags_.isAdClosed = true;
    if (values_.callbacksRestoreTimeScale)
        SetTimeScale(1);
    if (IsRewarded())
        Sdk().Load(values_.format, AdUnitId());
}

void AdSite::OnAdHidden(const std::string&, const AdInfo&) {
    Log::Info(LinesFor(values_.format).hidden);
    flags_.isAdClosed = true;
    if (values_.callbacksRestoreTimeScale)
        SetTimeScale(1);
    if (!IsRewarded())
        return;
    // The reward is acted on when the ad closes, not when it is reported, and an ad closed without
    // one skips the call.
    if (*flags_.isRewarded && flags_.onRewardedClose)
        flags_.onRewardedClose();
    // The shown ad is used up, so the next one is requested now to be ready for a later showing.
    Sdk().Load(values_.format, AdUnitId());
}

void AdSite::OnAdReceivedReward(const std::string&, const AdReward&, const AdInfo&) {
    // Only records the reward; OnAdHidden reads the flag and acts on it.
    Log::Info("Rewarded ad reward received.");
    *flags_.isRewarded = true;
}

}  // namespace lk
