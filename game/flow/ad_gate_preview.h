#pragma once
#include <optional>
#include <string>

#include "engine/core.h"
#include "game/flow/ad_site.h"

namespace lk {

/// Runs one site's advertising gate as soon as its scene starts, with nothing of the site around
/// it: a preview of ad scripts and of the overlay for scripted runs
/// (tests/content/ads/overlay.yaml). The game's own scenes do not use it. Subscribed from creation
/// to destruction; its only per-frame work is the gate's polling.
class AdGatePreview : public Behaviour {
    LK_BEHAVIOUR(AdGatePreview)
public:
    std::string gate = "IntroController.ShowAdWithDelay";  // the site, as kAdSites names it

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool isAdClosed = false;
    bool isRewarded = false;
    std::optional<AdSite> site_;
};

}  // namespace lk
