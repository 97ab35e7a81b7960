#pragma once
#include <string>

#include "engine/ads.h"
#include "engine/core.h"

namespace lk {

/// Puts a banner at the top centre of the screen when its scene is created and leaves it there:
/// it never hides or destroys it, and it leaves initialisation to the SDK's other users. No
/// per-frame work.
class BannerAdScript : public Behaviour {
    LK_BEHAVIOUR(BannerAdScript)
public:
    void Awake() override;

private:
    // Build settings (content/ads/settings.yaml), not editor fields, so no dump shows the key.
    std::string SDK_KEY;
    std::string BANNER_AD_UNIT_ID;
};

}  // namespace lk
