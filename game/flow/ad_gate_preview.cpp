/*
 * Runs the advertising gate of the site named in `gate` and logs each stage. Awake builds the
 * AdSite and subscribes it before Start runs the gate, and OnDestroy unsubscribes it.
 */
#include "game/flow/ad_gate_preview.h"

namespace lk {

void AdGatePreview::Reflect(FieldVisitor& v) {
    v.Editor("gate", gate);
    v.State("isAdClosed", isAdClosed);
    v.State("isRewarded", isRewarded);
}

void AdGatePreview::Awake() {
    const AdSiteValues* values = FindAdSite(gate);
    // With an unknown name `site_` stays empty, which Start and OnDestroy both check.
    if (!values) {
        Log::Error("AdGatePreview on '" + Object().Path() + "': no advertising site is named '" + gate + "'");
        return;
    }
    // The site writes the reward through this pointer, so `isRewarded` must outlive `site_`; being
    // declared before it, it is destroyed after it.
    site_.emplace(*this, *values,
                  AdSiteFlags{isAdClosed, &isRewarded, [] { Log::Info("Ad gate preview: reward."); }});
    site_->SubscribeToAdEvents();
}

void AdGatePreview::Start() {
    if (!site_)
        return;
    StartSequence(site_->RunGate({
        .first = [] { Log::Info("Ad gate preview: started."); },
        .closing = [] { Log::Info("Ad gate preview: the ad has closed."); },
        .notReady = [] { Log::Info("Ad gate preview: went on without an ad."); },
    }));
}

void AdGatePreview::OnDestroy() {
    if (site_)
        site_->UnsubscribeFromAdEvents();
}

LK_REGISTER_BEHAVIOUR(AdGatePreview)

}  // namespace lk
