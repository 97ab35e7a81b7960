#pragma once
// GLSL 3.30 sources of every pass. Colours are linear until the post pass encodes them as sRGB.

namespace lk::render::shaders {

inline constexpr int kMaxLightsPerDraw = 8;
inline constexpr int kMaxShadowMaps = 4;

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kFullscreenVertex;
extern const char* const kAoFragment;
extern const char* const kAoBlurFragment;
extern const char* const kAoApplyFragment;
extern const char* const kPostFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace lk::render::shaders
