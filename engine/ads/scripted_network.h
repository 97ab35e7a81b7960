#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/network.h"
#include "engine/ads/script.h"

namespace lk {

/// What the stand-in shows while a full-screen ad is up; the overlay is drawn from it.
struct AdOverlayState {
    bool shown = false;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    float secondsLeft = 0;  // of the ad's length; 0 once it has played out
};

/// A banner as the stand-in holds it; on screen while loaded and visible.
struct AdBanner {
    std::string adUnitId;
    BannerPosition position = BannerPosition::TopCenter;
    bool loaded = false;
    bool visible = false;
};

/// The advertising network wherever no real one exists (desktop, tests, headless runs): it does
/// what its AdScript says, timed by the real clock handed to Advance, so the same script gives
/// the same events at the same frames. Owned by AdSdk; frame thread only. Advance costs a scan of
/// the few ads and banners it holds and allocates nothing.
class ScriptedAdNetwork final : public AdNetwork {
public:
    explicit ScriptedAdNetwork(AdScript script = {});

    /// Changes apply to requests made from then on.
    AdScript& Script() { return script_; }
    const AdOverlayState& Overlay() const { return overlay_; }
    /// The overlay's close button: the ad on screen closes at once.
    void PressClose();
    const AdBanner* FindBanner(std::string_view adUnitId) const;

    void Initialize(std::string_view sdkKey, AdNetworkListener& listener) override;
    bool IsInitialized() const override { return init_ == InitState::Done; }
    void Load(AdFormat format, std::string_view adUnitId) override;
    bool IsReady(AdFormat format, std::string_view adUnitId) const override;
    void Show(AdFormat format, std::string_view adUnitId) override;
    void CreateBanner(std::string_view adUnitId, BannerPosition position) override;
    void ShowBanner(std::string_view adUnitId) override;
    void HideBanner(std::string_view adUnitId) override;
    void DestroyBanner(std::string_view adUnitId) override;
    void Advance(double realTime) override;

private:
    enum class InitState { NotRequested, Running, Done, Failed };
    struct PendingAd {
        AdInfo ad;
        double requestedAt;
        AdFormatScript script;  // as it stood when the load was asked
        bool ready = false;
    };
    struct OnScreen {
        AdInfo ad;
        double shownAt = 0;
        AdFormatScript script;
        bool rewardPaid = false;
    };
    struct BannerSlot {
        AdBanner banner;
        double requestedAt;
        float loadAfter;
    };

    // Loads and banners asked for before initialisation start their time when it completes.
    double StartOf(double requestedAt) const { return requestedAt > initDoneAt_ ? requestedAt : initDoneAt_; }
    PendingAd* FindAd(AdFormat format, std::string_view adUnitId);
    const PendingAd* FindAd(AdFormat format, std::string_view adUnitId) const;
    AdBanner* MutableBanner(std::string_view adUnitId);
    void AdvanceInitialisation();
    void AdvanceLoads();
    void AdvanceBanners();
    void AdvanceOnScreen();
    void PayRewardIfDue();
    void Close();

    AdScript script_;
    AdNetworkListener* listener_ = nullptr;
    std::string sdkKey_;
    InitState init_ = InitState::NotRequested;
    double initRequestedAt_ = 0;
    double initDoneAt_ = 0;
    double now_ = 0;
    std::vector<PendingAd> ads_;
    std::vector<BannerSlot> banners_;
    OnScreen onScreen_;
    AdOverlayState overlay_;
};

}  // namespace lk
