#pragma once
// Where the game shows advertisements, and how each place differs: one row per site.
#include <array>
#include <string_view>

#include "engine/ads.h"
#include "engine/core.h"

namespace lk {

/// Which clock a gate waits on: game time at the intro, where time runs; real time elsewhere,
/// because the game stands still around those ads.
enum class AdClock { Game, Real };

/// Everything one site of the advertising gate does differently, apart from its own steps
/// (AdGateSteps). The rows below are constant; AdSite runs them.
struct AdSiteValues {
    std::string_view gate;  // the site's sequence, as its class names it
    AdFormat format;
    // At the site's creation.
    bool setsUpSdk;  // sets the key and requests initialisation before subscribing
    bool preloads;   // loads one ad right after subscribing
    // The site's callbacks.
    LogLevel failureLevel;           // of the failed-to-load and failed-to-display lines
    bool retriesFailedLoads;         // RetryLoadInterstitial: 1 s of game time, then load again
    bool callbacksRestoreTimeScale;  // the hidden and display-failed callbacks set time scale 1
    // The gate.
    AdClock clock;
    bool narrates;      // the intro's progress lines
    bool freezesFirst;  // its first step sets time scale 0
    float settleSeconds;
    float pollSeconds;
    float limitSeconds;
    bool freezesBeforeShowing;
    bool unfreezesAfterAd;    // time scale 1 once the ad has closed
    bool unfreezesWithoutAd;  // time scale 1 when none was ready
    std::string_view notReadyWarning;
};

inline constexpr std::string_view kNoAdWarning =
    "Interstitial ad not ready after waiting. Proceeding without ad.";
inline constexpr std::string_view kNoAdToMenuWarning =
    "Interstitial ad not ready after waiting. Proceeding to Main Menu without ad.";

inline constexpr AdSiteValues kIntroAdSite{
    .gate = "IntroController.ShowAdWithDelay",
    .format = AdFormat::Interstitial,
    .setsUpSdk = false,
    .preloads = false,
    .failureLevel = LogLevel::Warning,
    .retriesFailedLoads = true,
    .callbacksRestoreTimeScale = false,
    .clock = AdClock::Game,
    .narrates = true,
    .freezesFirst = false,
    .settleSeconds = 0,
    .pollSeconds = 0.2f,
    .limitSeconds = 3,
    .freezesBeforeShowing = false,
    .unfreezesAfterAd = false,
    .unfreezesWithoutAd = false,
    .notReadyWarning = kNoAdWarning,
};

// The pause menu has already frozen the game.
inline constexpr AdSiteValues kPauseMenuAdSite{
    .gate = "PauseManager.ShowAdAndGoToMainMenu",
    .format = AdFormat::Interstitial,
    .setsUpSdk = true,
    .preloads = false,
    .failureLevel = LogLevel::Info,
    .retriesFailedLoads = false,
    .callbacksRestoreTimeScale = false,
    .clock = AdClock::Real,
    .narrates = false,
    .freezesFirst = false,
    .settleSeconds = 0.2f,
    .pollSeconds = 0.2f,
    .limitSeconds = 1,
    .freezesBeforeShowing = false,
    .unfreezesAfterAd = true,
    .unfreezesWithoutAd = true,
    .notReadyWarning = kNoAdToMenuWarning,
};

// After a knockout the game freezes before the wait; the enemy's callbacks unfreeze it.
inline constexpr AdSiteValues kKnockoutAdSite{
    .gate = "EnemyPatrol.ShowAdRoutine",
    .format = AdFormat::Interstitial,
    .setsUpSdk = true,
    .preloads = false,
    .failureLevel = LogLevel::Info,
    .retriesFailedLoads = false,
    .callbacksRestoreTimeScale = true,
    .clock = AdClock::Real,
    .narrates = false,
    .freezesFirst = true,
    .settleSeconds = 2,
    .pollSeconds = 0.2f,
    .limitSeconds = 2,
    .freezesBeforeShowing = false,
    .unfreezesAfterAd = false,
    .unfreezesWithoutAd = true,
    .notReadyWarning = kNoAdWarning,
};

inline constexpr AdSiteValues kResultsAdSite{
    .gate = "DoorInteractionEscape.ShowAdAndGoToMainMenu",
    .format = AdFormat::Interstitial,
    .setsUpSdk = true,
    .preloads = false,
    .failureLevel = LogLevel::Info,
    .retriesFailedLoads = false,
    .callbacksRestoreTimeScale = false,
    .clock = AdClock::Real,
    .narrates = false,
    .freezesFirst = false,
    .settleSeconds = 0.2f,
    .pollSeconds = 0.2f,
    .limitSeconds = 1,
    .freezesBeforeShowing = true,
    .unfreezesAfterAd = true,
    .unfreezesWithoutAd = true,
    .notReadyWarning = kNoAdToMenuWarning,
};

// The hint pays with a rewarded ad; its callbacks unfreeze the game and grant the highlight.
inline constexpr AdSiteValues kHintAdSite{
    .gate = "ObjectHighlight.ShowRewardedAdAndHighlight",
    .format = AdFormat::Rewarded,
    .setsUpSdk = true,
    .preloads = true,
    .failureLevel = LogLevel::Info,
    .retriesFailedLoads = false,
    .callbacksRestoreTimeScale = true,
    .clock = AdClock::Real,
    .narrates = false,
    .freezesFirst = false,
    .settleSeconds = 0.2f,
    .pollSeconds = 0.2f,
    .limitSeconds = 1,
    .freezesBeforeShowing = true,
    .unfreezesAfterAd = false,
    .unfreezesWithoutAd = false,
    .notReadyWarning = "Rewarded ad not ready after waiting. Proceeding with highlight.",
};

inline constexpr std::array<const AdSiteValues*, 5> kAdSites{&kIntroAdSite, &kPauseMenuAdSite,
                                                             &kKnockoutAdSite, &kResultsAdSite, &kHintAdSite};

/// The site whose gate is named `gate` ("PauseManager.ShowAdAndGoToMainMenu"); null when none is.
inline const AdSiteValues* FindAdSite(std::string_view gate) {
    for (const AdSiteValues* site : kAdSites)
        if (site->gate == gate)
            return site;
    return nullptr;
}

}  // namespace lk
