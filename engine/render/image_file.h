#pragma once
#include <string>

#include "engine/core/overlay.h"

namespace lk::render {

/// Reads a PNG, JPEG, TGA or BMP file into RGBA8 rows bottom to top. False with a message naming
/// the file when it cannot be read.
bool LoadImageFile(const std::string& path, ImageData& out, std::string& error);

/// Writes 1-, 3- or 4-channel rows bottom to top as a PNG (top row first in the file, as viewers
/// expect). False when the file cannot be written.
bool WritePngFile(const std::string& path, const ImageData& image);

/// Halves the image (2×2 box filter) until neither side exceeds `maxSize`.
void ShrinkToFit(ImageData& image, int maxSize);

}  // namespace lk::render
