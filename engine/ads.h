#pragma once
// The mobile advertising SDK: initialisation, interstitial and rewarded ads by ad-unit id,
// banners, and their callbacks on the frame thread. No advertising network is reachable from
// here, so a scripted, deterministic stand-in plays the network (docs/ads.md); it shows a
// full-screen "Advertisement" overlay while an ad is up.

#include "engine/ads/network.h"
#include "engine/ads/script.h"
#include "engine/ads/scripted_network.h"
#include "engine/ads/sdk.h"
#include "engine/ads/settings.h"
#include "engine/ads/types.h"
