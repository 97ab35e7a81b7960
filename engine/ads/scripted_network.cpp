/*
 * Plays the part of an ad network on a clock that moves only in Advance. Requests are stamped with
 * the current time and keep a copy of their script values; Advance then reports whatever has come
 * due. Show takes a ready ad out of ads_ and puts it in onScreen_ and overlay_, where it stays
 * until closeAfter passes or PressClose is called. Listener calls are made directly from within
 * these methods.
 */
#include "engine/ads/scripted_network.h"

#include <algorithm>
#include <utility>

#include "engine/ads/settings.h"
#include "engine/core/log.h"

namespace lk {

namespace {

constexpr std::string_view kNetworkName = "Stand-in";

// The bound is inclusive: with start 10 and after 1 the event is due from 11 on, and with after 0
// at the first check.
bool IsDue(double now, double start, float after) {
    return after != kNever && now >= start + after;
}

}  // namespace

ScriptedAdNetwork::ScriptedAdNetwork(AdScript script) : script_(script) {
    ads_.reserve(4);
    banners_.reserve(2);
}

void ScriptedAdNetwork::Initialize(std::string_view sdkKey, AdNetworkListener& listener) {
    // A failed initialisation passes this test, so it can be tried again, with another key if need
    // be.
    if (init_ == InitState::Running || init_ == InitState::Done)
        return;
    listener_ = &listener;
    sdkKey_ = sdkKey;
    init_ = InitState::Running;
    initRequestedAt_ = now_;
    Log::Info("Ad network stand-in: initialising with SDK key " + MaskSecret(sdkKey_));
}

// A unit that is loading or ready keeps its entry, and the repeated request brings no callback of
// its own. A failed load removes the entry, after which the unit can be requested again.
void ScriptedAdNetwork::Load(AdFormat format, std::string_view adUnitId) {
    if (FindAd(format, adUnitId))
        return;
    ads_.push_back(PendingAd{AdInfo{format, std::string(adUnitId), std::string(kNetworkName)}, now_,
                             script_.For(format)});
}

bool ScriptedAdNetwork::IsReady(AdFormat format, std::string_view adUnitId) const {
    const PendingAd* ad = FindAd(format, adUnitId);
    return ad && ad->ready;
}

void ScriptedAdNetwork::Show(AdFormat format, std::string_view adUnitId) {
    // Before initialisation nothing can be ready, and there is no one to tell.
    if (!listener_)
        return;
    const AdInfo info{format, std::string(adUnitId), std::string(kNetworkName)};
    // This test comes before the lookup, so a refused Show leaves the unit's ready ad in place for
    // later.
    if (overlay_.shown)
        return listener_->OnDisplayFailed(info, {AdErrorCode::AlreadyShowing, "an ad is on screen"});
    PendingAd* ad = FindAd(format, adUnitId);
    if (!ad || !ad->ready) {
        const AdErrorCode code = IsInitialized() ? AdErrorCode::AdNotReady : AdErrorCode::NotInitialized;
        return listener_->OnDisplayFailed(info, {code, "no ad loaded for this unit"});
    }
    // The pointer leads into ads_, so the script is copied out before the erase makes it invalid.
    // A scripted display failure therefore uses the ad up as well.
    const AdFormatScript script = ad->script;
    ads_.erase(ads_.begin() + (ad - ads_.data()));  // an ad is shown once
    if (script.displayFails)
        return listener_->OnDisplayFailed(info, {script.displayErrorCode, "scripted failure"});
    // Both records are filled before the listener is told, so it finds the overlay already up. The
    // fresh OnScreen also resets rewardPaid for this ad.
    onScreen_ = OnScreen{info, now_, script};
    overlay_ = AdOverlayState{true, format, info.adUnitId, script.duration};
    listener_->OnDisplayed(info);
}

// The reward depends on the time of the last Advance: an ad of 5 seconds shown at 10 and closed at
// 14 pays nothing.
void ScriptedAdNetwork::PressClose() {
    if (!overlay_.shown)
        return;
    PayRewardIfDue();
    Close();
}

void ScriptedAdNetwork::Advance(double realTime) {
    now_ = realTime;
    // Initialisation goes first so that a load or banner with no delay can complete in the same
    // Advance.
    AdvanceInitialisation();
    AdvanceLoads();
    AdvanceBanners();
    AdvanceOnScreen();
}

void ScriptedAdNetwork::AdvanceInitialisation() {
    if (init_ != InitState::Running || !IsDue(now_, initRequestedAt_, script_.initialiseAfter))
        return;
    // The due time is stored, not the frame's time, so frame length does not add up. Requested at
    // 0 with a delay of 0.5 and noticed at 0.52, it counts as done at 0.5, and an earlier load
    // taking 1 second is due at 1.5.
    initDoneAt_ = initRequestedAt_ + script_.initialiseAfter;
    // An empty key fails whatever the script says, and its error code takes precedence over the
    // scripted one.
    if (script_.initialiseFails || sdkKey_.empty()) {
        init_ = InitState::Failed;
        const AdErrorCode code = sdkKey_.empty() ? AdErrorCode::InvalidSdkKey : AdErrorCode::NetworkError;
        listener_->OnInitializationFailed({code, "initialisation failed"});
        return;
    }
    init_ = InitState::Done;
    listener_->OnInitialized({"ZZ", true});
}

void ScriptedAdNetwork::AdvanceLoads() {
    if (!IsInitialized())
        return;
    // The index stays put after an erase, because the next ad slides into that place. The failed
    // ad is moved out first, so the listener gets a live object and the unit is already free
    // again.
    for (size_t i = 0; i < ads_.size();) {
        PendingAd& ad = ads_[i];
        if (ad.ready || !IsDue(now_, StartOf(ad.requestedAt), ad.script.loadAfter)) {
            ++i;
        } else if (ad.script.loadFails) {
            const PendingAd failed = std::move(ad);
            ads_.erase(ads_.begin() + i);
            listener_->OnLoadFailed(failed.ad, {failed.script.loadErrorCode, "scripted failure"});
        } else {
            ad.ready = true;
            listener_->OnLoaded(ad.ad);
            ++i;
        }
    }
}

void ScriptedAdNetwork::AdvanceBanners() {
    if (!IsInitialized())
        return;
    // Loading and visibility are separate flags: ShowBanner before the load is done simply takes
    // effect once it is.
    for (BannerSlot& slot : banners_)
        if (!slot.banner.loaded && IsDue(now_, StartOf(slot.requestedAt), slot.loadAfter))
            slot.banner.loaded = true;
}

void ScriptedAdNetwork::AdvanceOnScreen() {
    if (!overlay_.shown)
        return;
    const double elapsed = now_ - onScreen_.shownAt;
    // Shown at 10 with a duration of 5, the ad has 2.5 seconds left at 12.5. An endless duration
    // stays infinite, which the overlay tests for.
    overlay_.secondsLeft = static_cast<float>(std::max(0.0, onScreen_.script.duration - elapsed));
    // By default duration and closeAfter are both 5 and fall due in the same Advance, so paying
    // must precede closing for the reward to be reported before the ad is hidden.
    PayRewardIfDue();
    if (IsDue(now_, onScreen_.shownAt, onScreen_.script.closeAfter))
        Close();
}

// A rewarded ad pays once it has played its whole length, before it is hidden.
void ScriptedAdNetwork::PayRewardIfDue() {
    // This runs on each Advance while an ad is up and again on PressClose; rewardPaid limits it to
    // one payment.
    if (onScreen_.ad.format != AdFormat::Rewarded || !onScreen_.script.rewardGranted || onScreen_.rewardPaid)
        return;
    if (!IsDue(now_, onScreen_.shownAt, onScreen_.script.duration))
        return;
    onScreen_.rewardPaid = true;
    listener_->OnRewarded(onScreen_.ad, {"Reward", 1});
}

void ScriptedAdNetwork::Close() {
    // The flag is cleared before the listener hears of it, so a Show made in response is not
    // refused as AlreadyShowing. onScreen_ keeps the old ad, which is why callers test
    // overlay_.shown first.
    overlay_.shown = false;
    overlay_.secondsLeft = 0;
    listener_->OnHidden(onScreen_.ad);
}

// For an existing banner only the position changes; its load time and flags stay as they are. A
// new one starts hidden and not loaded.
void ScriptedAdNetwork::CreateBanner(std::string_view adUnitId, BannerPosition position) {
    if (AdBanner* banner = MutableBanner(adUnitId)) {
        banner->position = position;
        return;
    }
    banners_.push_back(BannerSlot{AdBanner{std::string(adUnitId), position}, now_, script_.bannerLoadAfter});
}

void ScriptedAdNetwork::ShowBanner(std::string_view adUnitId) {
    if (AdBanner* banner = MutableBanner(adUnitId))
        banner->visible = true;
}

void ScriptedAdNetwork::HideBanner(std::string_view adUnitId) {
    if (AdBanner* banner = MutableBanner(adUnitId))
        banner->visible = false;
}

void ScriptedAdNetwork::DestroyBanner(std::string_view adUnitId) {
    std::erase_if(banners_, [&](const BannerSlot& s) { return s.banner.adUnitId == adUnitId; });
}

// The pointer leads into banners_ and holds only until a banner is created or destroyed.
const AdBanner* ScriptedAdNetwork::FindBanner(std::string_view adUnitId) const {
    for (const BannerSlot& slot : banners_)
        if (slot.banner.adUnitId == adUnitId)
            return &slot.banner;
    return nullptr;
}

// The cast is sound because this overload is called on a non-const object; the search itself is
// written once, in the const version.
AdBanner* ScriptedAdNetwork::MutableBanner(std::string_view adUnitId) {
    return const_cast<AdBanner*>(std::as_const(*this).FindBanner(adUnitId));
}

const ScriptedAdNetwork::PendingAd* ScriptedAdNetwork::FindAd(AdFormat format,
                                                              std::string_view adUnitId) const {
    for (const PendingAd& ad : ads_)
        if (ad.ad.format == format && ad.ad.adUnitId == adUnitId)
            return &ad;
    return nullptr;
}

ScriptedAdNetwork::PendingAd* ScriptedAdNetwork::FindAd(AdFormat format, std::string_view adUnitId) {
    return const_cast<PendingAd*>(std::as_const(*this).FindAd(format, adUnitId));
}

}  // namespace lk
