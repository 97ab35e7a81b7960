#pragma once
#include <string>

#include "engine/ads.h"
#include "engine/core.h"

namespace lk {

/// Starts the advertising SDK when its scene is created: sets the key, requests initialisation
/// and logs once the SDK reports it is initialised. Subscribed from creation to destruction; no
/// per-frame work.
class AdSdkInitializer : public Behaviour {
    LK_BEHAVIOUR(AdSdkInitializer)
public:
    void Awake() override;
    void OnDestroy() override;
    void OnSdkInitialized(const AdSdkConfiguration& sdkConfiguration);

private:
    // A build setting (content/ads/settings.yaml), not an editor field, so no dump shows it.
    std::string SdkKey;
};

}  // namespace lk
