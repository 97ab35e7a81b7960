#pragma once
// The seam between the SDK the game calls and the advertising network behind it.
#include <string_view>

#include "engine/ads/types.h"

namespace lk {

/// Where a network reports results. AdSdk implements it and hands every call on to the frame
/// thread's callbacks phase, so a network may call it from wherever its results arrive.
class AdNetworkListener {
public:
    virtual ~AdNetworkListener() = default;
    virtual void OnInitialized(const AdSdkConfiguration& configuration) = 0;
    virtual void OnInitializationFailed(const AdError& error) = 0;
    virtual void OnLoaded(const AdInfo& ad) = 0;
    virtual void OnLoadFailed(const AdInfo& ad, const AdError& error) = 0;
    virtual void OnDisplayed(const AdInfo& ad) = 0;
    virtual void OnDisplayFailed(const AdInfo& ad, const AdError& error) = 0;
    virtual void OnRewarded(const AdInfo& ad, const AdReward& reward) = 0;
    virtual void OnHidden(const AdInfo& ad) = 0;
};

/// An advertising network: the mobile SDK on a phone, the scripted stand-in everywhere else.
/// Owned by AdSdk and called on the frame thread only. Ads are known by format and ad-unit id;
/// banners are drawn by the network itself and report nothing.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    /// Starts initialisation; repeated requests while it runs or after it succeeded do nothing.
    virtual void Initialize(std::string_view sdkKey, AdNetworkListener& listener) = 0;
    virtual bool IsInitialized() const = 0;
    /// Starts loading one ad of the unit; nothing happens while one is loading or ready.
    virtual void Load(AdFormat format, std::string_view adUnitId) = 0;
    virtual bool IsReady(AdFormat format, std::string_view adUnitId) const = 0;
    /// Shows the unit's ready ad full-screen and uses it up; reports displayed or display failed.
    virtual void Show(AdFormat format, std::string_view adUnitId) = 0;

    virtual void CreateBanner(std::string_view adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(std::string_view adUnitId) = 0;
    virtual void HideBanner(std::string_view adUnitId) = 0;
    virtual void DestroyBanner(std::string_view adUnitId) = 0;

    /// Called at the start of every frame with the real time in seconds.
    virtual void Advance(double realTime) = 0;
};

}  // namespace lk
