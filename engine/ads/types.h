#pragma once
// Plain values that travel with the advertising SDK's calls and callbacks.
#include <string>
#include <string_view>

namespace lk {

enum class AdFormat { Interstitial, Rewarded, Banner };

/// Why a load, a display or the initialisation failed. The game logs the code by its name.
enum class AdErrorCode {
    Unspecified,
    NoFill,  // the network had no ad for this unit
    NetworkError,
    NetworkTimeout,
    InvalidSdkKey,
    NotInitialized,  // asked before the SDK finished initialising
    AdNotReady,      // shown before it loaded, or shown twice
    AlreadyShowing,  // another full-screen ad is on screen
};
std::string_view AdErrorCodeName(AdErrorCode code);
/// The code named `name` (as AdErrorCodeName spells it); false when there is none.
bool FindAdErrorCode(std::string_view name, AdErrorCode& out);
/// Every code's name, separated by commas, for error messages.
std::string AdErrorCodeNames();

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

/// The ad an event is about.
struct AdInfo {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string networkName;
};

/// What a rewarded ad pays.
struct AdReward {
    std::string label;
    int amount = 0;
};

/// What the SDK reports once initialised.
struct AdSdkConfiguration {
    std::string countryCode;
    bool isTestMode = false;
};

enum class BannerPosition { TopCenter, BottomCenter };

}  // namespace lk
