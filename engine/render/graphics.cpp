/*
 * Keeps the world's Screen in step with the window and the chosen render size, and holds the table
 * of quality levels. SetRenderResolution, SetNative and SetSafeInsets store their own input and
 * then call ApplyToScreen, which recomputes the screen size and safe area from everything stored
 * so far. They can therefore come in any order. A quality change is just a new index into
 * kProfiles.
 */
#include <algorithm>

#include "engine/render.h"

namespace lk {

namespace {

// Ultra and High shadow the nearest lamps with soft maps; Standard keeps fewer, smaller maps and
// a cheaper occlusion pass, which weak phones and the software renderer can afford.
constexpr QualityProfile kProfiles[] = {
    {.name = "Ultra",
     .maxTextureSize = 2048,
     .shadowMapSize = 512,
     .maxShadowedLights = 6,
     .softShadows = true,
     .maxLightsPerDraw = 8,
     .aoSamples = 16,
     .aoDivisor = 2,
     .anisotropy = 8},
    {.name = "High",
     .maxTextureSize = 1024,
     .shadowMapSize = 256,
     .maxShadowedLights = 4,
     .softShadows = false,
     .maxLightsPerDraw = 6,
     .aoSamples = 12,
     .aoDivisor = 2,
     .anisotropy = 4},
    {.name = "Standard",
     .maxTextureSize = 512,
     .shadowMapSize = 256,
     .maxShadowedLights = 2,
     .softShadows = false,
     .maxLightsPerDraw = 4,
     .aoSamples = 8,
     .aoDivisor = 3,
     .anisotropy = 1},
};

}  // namespace

Graphics::Graphics(World& world)
    : world_(world), nativeWidth_(world.GetScreen().width), nativeHeight_(world.GetScreen().height) {}

std::span<const QualityProfile> Graphics::Profiles() {
    return kProfiles;
}

// The match is exact, including case. The -1 for an unknown name is refused by SetQualityLevel, so
// the result can be passed straight on.
int Graphics::FindQualityLevel(std::string_view name) {
    for (size_t i = 0; i < std::size(kProfiles); ++i)
        if (kProfiles[i].name == name)
            return int(i);
    return -1;
}

bool Graphics::SetQualityLevel(int index) {
    // A refused index leaves the current level in force.
    if (index < 0 || index >= int(std::size(kProfiles))) {
        Log::Warning(
            Format("There is no quality level {0} (0 to {1})", index, int(std::size(kProfiles)) - 1));
        return false;
    }
    quality_ = index;
    return true;
}

void Graphics::SetRenderResolution(int width, int height) {
    // The native size is stored as 0 by 0, not as its numbers. With a 1920×1080 window, asking for
    // 1920×1080 or 0×0 stores zeros, while 1280×720 is stored as given.
    bool native = width <= 0 || height <= 0 || (width == nativeWidth_ && height == nativeHeight_);
    renderWidth_ = native ? 0 : width;
    renderHeight_ = native ? 0 : height;
    ApplyToScreen();
}

void Graphics::SetNative(int width, int height, int refreshRate) {
    nativeWidth_ = width;
    nativeHeight_ = height;
    refreshRate_ = refreshRate;
    ApplyToScreen();
}

void Graphics::SetSafeInsets(float left, float right, float top, float bottom) {
    insets_ = {left, right, top, bottom};
    ApplyToScreen();
}

void Graphics::RecordFrameTime(float seconds) {
    // Moves a tenth of the way to the new time: 0.016 followed by a 0.026 frame gives 0.017.
    smoothedFrameTime_ += (seconds - smoothedFrameTime_) * 0.1f;
}

// The Screen is the touch space: the render size, with the window's safe insets scaled to it.
void Graphics::ApplyToScreen() {
    Screen& screen = world_.GetScreen();
    screen.SetSize(RenderWidth(), RenderHeight());
    float sx = nativeWidth_ > 0 ? float(screen.width) / float(nativeWidth_) : 1;
    float sy = nativeHeight_ > 0 ? float(screen.height) / float(nativeHeight_) : 1;
    // insets_ holds left, right, top, bottom, and y counts from the bottom. With a native width of
    // 2000 shown at 1000, insets of 100 left and 60 right give x = 50 and width = 920.
    screen.safeArea = {insets_[0] * sx, insets_[3] * sy, float(screen.width) - (insets_[0] + insets_[1]) * sx,
                       float(screen.height) - (insets_[2] + insets_[3]) * sy};
}

}  // namespace lk
