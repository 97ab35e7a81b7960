#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ads/network.h"
#include "engine/ads/scripted_network.h"
#include "engine/ads/settings.h"
#include "engine/core/event.h"
#include "engine/core/world.h"

namespace lk {

class AdOverlay;

/// The events of one full-screen format. Every subscriber hears every ad of its format, whichever
/// code asked for it; each event carries the ad-unit id first.
struct FullscreenAdEvents {
    Event<const std::string&, const AdInfo&> OnAdLoaded;
    Event<const std::string&, const AdError&> OnAdLoadFailed;
    Event<const std::string&, const AdInfo&> OnAdDisplayed;
    Event<const std::string&, const AdError&, const AdInfo&> OnAdDisplayFailed;
    Event<const std::string&, const AdInfo&> OnAdHidden;
    Event<const std::string&, const AdReward&, const AdInfo&> OnAdReceivedReward;  // rewarded only
};

/// The advertising SDK as the game calls it: a service of the world, made on first use
/// (world.GetService<AdSdk>()) and living as long as the world, across scene loads. Frame thread
/// only. It runs on the scripted stand-in unless a platform installs its network first; the
/// stand-in reads its script from the file named by the environment variable LATCHKEY_AD_SCRIPT
/// (docs/ads.md) and draws a full-screen overlay with the interface toolkit while an ad is up. The network's
/// clock advances in the input phase of each frame; every callback is raised in the callbacks phase of that
/// frame or a later one, for one ad in the order loaded, displayed, reward received, hidden. A frame without
/// callbacks costs one scan of the network's few ads and allocates nothing.
class AdSdk : public Service, private AdNetworkListener {
public:
    static constexpr const char* kScriptVariable = "LATCHKEY_AD_SCRIPT";

    explicit AdSdk(World& world);
    ~AdSdk() override;

    /// The build's advertising values (content/ads/settings.yaml), read on first use. A bad file is
    /// logged with its line and gives empty values, with which initialisation fails.
    const AdSettings& Settings();

    void SetSdkKey(std::string_view sdkKey);
    /// Initialises with the key set last; nothing happens while it runs or once it has succeeded.
    void InitializeSdk();
    bool IsInitialized() const { return network_->IsInitialized(); }
    Event<const AdSdkConfiguration&> OnSdkInitialized;
    Event<const AdError&> OnSdkInitializationFailed;

    /// Interstitial and rewarded ads by ad-unit id. A load asked before initialisation starts
    /// when it completes; a unit holds one ad, loading or ready, and showing uses it up.
    void Load(AdFormat format, std::string_view adUnitId) { network_->Load(format, adUnitId); }
    bool IsReady(AdFormat format, std::string_view adUnitId) const {
        return network_->IsReady(format, adUnitId);
    }
    void Show(AdFormat format, std::string_view adUnitId);
    FullscreenAdEvents& Events(AdFormat format) {
        return format == AdFormat::Rewarded ? rewarded_ : interstitial_;
    }

    /// Banners are drawn by the network once initialised and loaded; they report no events.
    void CreateBanner(std::string_view adUnitId, BannerPosition position) {
        network_->CreateBanner(adUnitId, position);
    }
    void ShowBanner(std::string_view adUnitId) { network_->ShowBanner(adUnitId); }
    void HideBanner(std::string_view adUnitId) { network_->HideBanner(adUnitId); }
    void DestroyBanner(std::string_view adUnitId) { network_->DestroyBanner(adUnitId); }

    /// The stand-in, for tests and the overlay; null once another network is in use.
    ScriptedAdNetwork* StandIn() const { return standIn_; }
    /// A platform's real network, installed before the game's first call.
    void UseNetwork(std::unique_ptr<AdNetwork> network);

private:
    void SyncOverlay();
    void OnInitialized(const AdSdkConfiguration& configuration) override;
    void OnInitializationFailed(const AdError& error) override;
    void OnLoaded(const AdInfo& ad) override;
    void OnLoadFailed(const AdInfo& ad, const AdError& error) override;
    void OnDisplayed(const AdInfo& ad) override;
    void OnDisplayFailed(const AdInfo& ad, const AdError& error) override;
    void OnRewarded(const AdInfo& ad, const AdReward& reward) override;
    void OnHidden(const AdInfo& ad) override;

    World& world_;
    std::unique_ptr<AdNetwork> network_;
    ScriptedAdNetwork* standIn_ = nullptr;
    std::unique_ptr<AdOverlay> overlay_;  // the stand-in's drawing; a real network draws its own
    std::string sdkKey_;
    std::optional<AdSettings> settings_;
    FullscreenAdEvents interstitial_;
    FullscreenAdEvents rewarded_;
};

}  // namespace lk
