#pragma once
// What the scripted stand-in network does, per format. Set from a YAML file (docs/ads.md) or by
// tests through ScriptedAdNetwork::Script().
#include <limits>
#include <string>

#include "engine/ads/types.h"
#include "engine/core/scene_file.h"

namespace lk {

/// A duration that never ends: "never" in script files.
inline constexpr float kNever = std::numeric_limits<float>::infinity();

/// One full-screen format. Every time is real seconds, so it runs on at time scale 0. A request
/// takes the values in force when it is made.
struct AdFormatScript {
    float loadAfter = 1;  // from the load request, or from initialisation if that comes later
    bool loadFails = false;
    AdErrorCode loadErrorCode = AdErrorCode::NoFill;
    bool displayFails = false;
    AdErrorCode displayErrorCode = AdErrorCode::Unspecified;
    float duration = 5;         // the ad's length, counted down on the overlay
    float closeAfter = 5;       // the user closes it this long after it appeared (kNever: only the button)
    bool rewardGranted = true;  // rewarded: paid when the ad has played its whole length
};

struct AdScript {
    float initialiseAfter = 0.5f;
    bool initialiseFails = false;
    AdFormatScript interstitial;
    AdFormatScript rewarded;
    float bannerLoadAfter = 1;

    /// The interstitial or rewarded part.
    AdFormatScript& For(AdFormat format) { return format == AdFormat::Rewarded ? rewarded : interstitial; }
};

/// Reads a script file; on failure `error` names the file, the line and the rule broken.
bool LoadAdScript(const std::string& path, AdScript& out, ContentError& error);

}  // namespace lk
