/*
 * Moves pictures between files, which start at the top row, and ImageData, which starts at the
 * bottom row, and shrinks them in memory. Loading and writing both go through FlipRows, which
 * copies whole rows into a second buffer, so source and target must not overlap. The rows are
 * tightly packed, with no padding between them.
 */
#include "engine/render/image_file.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace lk::render {

namespace {

// Our images run bottom to top and files top to bottom.
void FlipRows(const uint8_t* from, uint8_t* to, int width, int height, int channels) {
    size_t stride = size_t(width) * size_t(channels);
    for (int y = 0; y < height; ++y)
        std::memcpy(to + size_t(height - 1 - y) * stride, from + size_t(y) * stride, stride);
}

}  // namespace

bool LoadImageFile(const std::string& path, ImageData& out, std::string& error) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes the decoder deliver RGBA whatever the file holds; n receives the file's
    // own channel count and is not used.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        error = path + ": cannot read image (" + stbi_failure_reason() + ")";
        return false;
    }
    out.width = w;
    out.height = h;
    out.channels = 4;
    out.pixels.resize(size_t(w) * size_t(h) * 4);
    FlipRows(data, out.pixels.data(), w, h, 4);
    stbi_image_free(data);
    return true;
}

bool WritePngFile(const std::string& path, const ImageData& image) {
    // FlipRows trusts the dimensions, so a pixel buffer too short for them is refused before it
    // would be read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < size_t(image.width) * size_t(image.height) * size_t(image.channels))
        return false;
    std::vector<uint8_t> topDown(image.pixels.size());
    FlipRows(image.pixels.data(), topDown.data(), image.width, image.height, image.channels);
    return stbi_write_png(path.c_str(), image.width, image.height, image.channels, topDown.data(),
                          image.width * image.channels) != 0;
}

void ShrinkToFit(ImageData& image, int maxSize) {
    const int c = image.channels;
    // Stopping at a side of 1 keeps the integer halving from reaching 0. For maxSize 128, 300×200
    // becomes 150×100 and then 75×50.
    while ((image.width > maxSize || image.height > maxSize) && image.width > 1 && image.height > 1) {
        // An odd last column or row is dropped: a width of 5 becomes 2, made from columns 0 to 3.
        int w = image.width / 2, h = image.height / 2;
        std::vector<uint8_t> half(size_t(w) * size_t(h) * size_t(c));
        auto src = [&](int x, int y, int k) {
            return int(image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * size_t(c) + size_t(k)]);
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int k = 0; k < c; ++k) {
                    int sum = src(2 * x, 2 * y, k) + src(2 * x + 1, 2 * y, k) + src(2 * x, 2 * y + 1, k) +
                              src(2 * x + 1, 2 * y + 1, k);
                    // Adding 2 rounds to nearest: a sum of 7 gives 2, not 1. The largest sum,
                    // 1020, still gives 255.
                    half[(size_t(y) * size_t(w) + size_t(x)) * size_t(c) + size_t(k)] =
                        uint8_t((sum + 2) / 4);
                }
        image.pixels = std::move(half);
        image.width = w;
        image.height = h;
    }
}

}  // namespace lk::render
