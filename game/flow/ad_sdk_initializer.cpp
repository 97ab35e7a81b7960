/*
 * Hands the key from the settings to the ad SDK, requests initialisation and logs when it is done.
 */
#include "game/flow/ad_sdk_initializer.h"

namespace lk {

void AdSdkInitializer::Awake() {
    AdSdk& sdk = GetWorld().GetService<AdSdk>();
    SdkKey = sdk.Settings().sdkKey;
    sdk.SetSdkKey(SdkKey);
    sdk.InitializeSdk();
    sdk.OnSdkInitialized.Subscribe(this, &AdSdkInitializer::OnSdkInitialized);
}

void AdSdkInitializer::OnDestroy() {
    // The SDK is a world service and must not keep calling a destroyed object.
    GetWorld().GetService<AdSdk>().OnSdkInitialized.Unsubscribe(this, &AdSdkInitializer::OnSdkInitialized);
}

void AdSdkInitializer::OnSdkInitialized(const AdSdkConfiguration&) {
    Log::Info("The ad SDK is initialized.");
}

LK_REGISTER_BEHAVIOUR(AdSdkInitializer)

}  // namespace lk
