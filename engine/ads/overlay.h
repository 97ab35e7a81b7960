#pragma once
#include "engine/ads/scripted_network.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace lk {

class Text;

/// What the stand-in draws while a full-screen ad is up: a canvas above every other interface
/// with an opaque backdrop that takes every touch, the title "Advertisement", the seconds left of
/// the ad and a close button. Built of the interface toolkit's elements the first time an ad
/// shows (the objects "Advertisement overlay" and below, kept across scene loads, and rebuilt if
/// something destroyed them), then shown and hidden. Owned by AdSdk; Sync costs a comparison a
/// frame, and the toolkit shapes a new countdown text once a second.
class AdOverlay {
public:
    static constexpr int kSortingOrder = 32000;  // above the dropdown lists' 30000

    AdOverlay(World& world, ScriptedAdNetwork& network) : world_(world), network_(network) {}
    /// Brings the drawing in line with the network's state.
    void Sync();

private:
    void Build();

    World& world_;
    ScriptedAdNetwork& network_;
    Ref<SceneObject> root_;
    Ref<Text> countdown_;
    int shownSeconds_ = -1;
};

}  // namespace lk
