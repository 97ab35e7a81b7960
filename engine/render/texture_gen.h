#pragma once
#include <span>
#include <string_view>

#include "engine/core/overlay.h"

namespace lk::render {

/// The surfaces the house is dressed with, made in code rather than loaded from files. Each
/// covers one metre (materials with `uvInMetres` repeat it once per metre), tiles seamlessly and
/// is the same for every run. Colour textures are sRGB-encoded RGBA8, rows bottom to top.
std::span<const std::string_view> GeneratedTextureNames();
/// Fills `out` with a size×size image; false for a name that is not generated.
bool GenerateTexture(std::string_view name, int size, ImageData& out);

}  // namespace lk::render
