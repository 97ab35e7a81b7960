/*
 * Turns an option index into a render size: the index picks a factor, ScaledRenderSize applies it
 * to the recorded native size, and Graphics receives the result. RecordBase has to run first,
 * since the default option and the scaling both read that size.
 */
#include "game/settings/resolution_data.h"

#include <algorithm>
#include <cmath>

#include "engine/render.h"

namespace lk {

namespace {

// The default rounding mode rounds halves to the even neighbour.
int RoundToEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

RenderSize ScaledRenderSize(int baseWidth, int baseHeight, float factor) {
    const double aspect = double(baseWidth) / double(baseHeight);
    RenderSize size{RoundToEven(double(factor) * baseWidth), RoundToEven(double(factor) * baseHeight)};
    // For 1920×1080 at 0.25, 480×270 becomes 640×360 here, and the height check then makes it
    // 853×480. That second step cannot bring the width back under 640, because a height below 480
    // at this width means an aspect wider than 4:3.
    if (size.width < 640) {
        size.width = 640;
        size.height = RoundToEven(640 / aspect);
    }
    if (size.height < 480) {
        size.height = 480;
        size.width = RoundToEven(aspect * 480);
    }
    return size;
}

void ResolutionData::RecordBase(const Screen& screen) {
    if (isBaseSet) {
        Log::Info(Format("Base Resolution Already Set: {0}x{1}", baseWidth, baseHeight));
        return;
    }
    baseWidth = screen.width;
    baseHeight = screen.height;
    isBaseSet = true;
    Log::Info(Format("Base Resolution Set to: {0}x{1}", baseWidth, baseHeight));
}

int ResolutionData::GetDefaultOptionBasedOnResolution() const {
    // The shorter side makes orientation irrelevant: 1280×720 and 720×1280 both give 2, 1920×1080
    // gives 1.
    return std::min(baseWidth, baseHeight) <= 720 ? 2 : 1;
}

bool ResolutionData::ApplyResolution(World& world, std::span<const float> resolutions, int option) const {
    if (option < 0 || option >= int(resolutions.size())) {
        Log::Warning(Format("Invalid resolution option: {0}", option));
        return false;
    }
    const float factor = resolutions[size_t(option)];
    const RenderSize size = ScaledRenderSize(baseWidth, baseHeight, factor);
    Log::Info(Format("Applying Resolution: {0}x{1} (Factor: {2})", size.width, size.height, factor));
    world.GetService<Graphics>().SetRenderResolution(size.width, size.height);
    return true;
}

}  // namespace lk
