/*
 * Reads the SDK key and banner unit id from the settings, sets the key, then creates the banner
 * and shows it.
 */
#include "game/flow/banner_ad_script.h"

namespace lk {

void BannerAdScript::Awake() {
    AdSdk& sdk = GetWorld().GetService<AdSdk>();
    SDK_KEY = sdk.Settings().sdkKey;
    BANNER_AD_UNIT_ID = sdk.Settings().bannerAdUnitId;
    sdk.SetSdkKey(SDK_KEY);
    sdk.CreateBanner(BANNER_AD_UNIT_ID, BannerPosition::TopCenter);
    sdk.ShowBanner(BANNER_AD_UNIT_ID);
}

LK_REGISTER_BEHAVIOUR(BannerAdScript)

}  // namespace lk
