#pragma once
#include <span>

#include "engine/core.h"

namespace lk {

/// A render size in pixels.
struct RenderSize {
    int width = 0;
    int height = 0;
    bool operator==(const RenderSize&) const = default;
};

/// The render size for a scale of the native resolution: factor × native, each side rounded to
/// the nearest integer (halves to even), raised to at least 640 wide and then 480 high with the
/// native aspect kept. The aspect is taken in floating point, so 1280×720 at 0.5 gives 853×480.
RenderSize ScaledRenderSize(int baseWidth, int baseHeight, float factor);

/// The native resolution, recorded once per run of the application by the first resolution
/// behaviour, so that later scenes scale from the native size and never from an already reduced
/// one. Owned by the world, which lives as long as the run (world.GetService<ResolutionData>()).
class ResolutionData : public Service {
public:
    explicit ResolutionData(World&) {}

    int baseWidth = 0;
    int baseHeight = 0;
    bool isBaseSet = false;

    /// Records the screen's current size unless a size is already recorded; logs either way.
    void RecordBase(const Screen& screen);
    /// The option the game starts with when none is stored: 2 when the native resolution's
    /// shorter side is at most 720 pixels, 1 otherwise.
    int GetDefaultOptionBasedOnResolution() const;
    /// Renders at option `option` of `resolutions`; an option outside them logs "Invalid
    /// resolution option: {0}" and changes nothing. False when nothing was applied.
    bool ApplyResolution(World& world, std::span<const float> resolutions, int option) const;
};

}  // namespace lk
