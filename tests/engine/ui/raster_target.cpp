/*
 * Paint clears the image to black and passes the quads in list order to PaintQuad, once per
 * region. PaintQuad cuts a quad to its region and clip, samples the texture at pixel centres and
 * blends over the bytes already there, so later quads end on top.
 */
#include "tests/engine/ui/raster_target.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace lk::test {
namespace {

// Clamping comes first, so a colour above 1 becomes full brightness. Linear 0.5 encodes to about
// 0.735.
float ToSrgb(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Bilinear, clamped to the edge, as the renderer samples.
Vec4 Sample(const ImageData* image, float u, float v) {
    // White leaves the quad's own colour unchanged when multiplied.
    if (!image || image->width == 0)
        return Vec4(1);
    // Texel centres lie at half units: with width 4, u = 0.5 gives 1.5, midway between texels 1
    // and 2. The clamp also keeps x from going negative, so int() rounds down.
    const float x = std::clamp(u * float(image->width) - 0.5f, 0.0f, float(image->width - 1));
    const float y = std::clamp(v * float(image->height) - 0.5f, 0.0f, float(image->height - 1));
    const int x0 = int(x), y0 = int(y);
    const int x1 = std::min(x0 + 1, image->width - 1), y1 = std::min(y0 + 1, image->height - 1);
    const float fx = x - float(x0), fy = y - float(y0);
    auto texel = [&](int tx, int ty) {
        const uint8_t* p =
            image->pixels.data() + (size_t(ty) * size_t(image->width) + size_t(tx)) * size_t(image->channels);
        // A one-channel image is coverage: it goes into alpha over white, and the quad supplies
        // the colour.
        return image->channels == 1 ? Vec4(1, 1, 1, p[0] / 255.0f) : Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    };
    return glm::mix(glm::mix(texel(x0, y0), texel(x1, y0), fx), glm::mix(texel(x0, y1), texel(x1, y1), fx),
                    fy);
}

}  // namespace

TextureId RasterTarget::CreateTexture(const ImageData& image) {
    textures_[++last_] = image;
    return TextureId{last_};
}

void RasterTarget::Paint(int width, int height, ImageData& out, std::span<const ScreenRect> regions) const {
    out = ImageData{width, height, 4, std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 0)};
    // PaintQuad writes only the three colour bytes, so alpha stays 255.
    for (size_t i = 3; i < out.pixels.size(); i += 4)
        out.pixels[i] = 255;
    const ScreenRect whole{0, 0, float(width), float(height)};
    if (regions.empty())
        regions = {&whole, 1};
    // A pixel lying in two regions would be blended twice, which changes translucent quads.
    for (const ScreenRect& region : regions)
        for (const OverlayQuad& q : list_.Quads())
            PaintQuad(q, region, out);
}

void RasterTarget::PaintQuad(const OverlayQuad& q, const ScreenRect& region, ImageData& out) const {
    float x0 = std::max(q.rect.x, region.x), y0 = std::max(q.rect.y, region.y);
    float x1 = std::min(q.rect.x + q.rect.width, region.x + region.width);
    float y1 = std::min(q.rect.y + q.rect.height, region.y + region.height);
    // A clip without width means that the quad is not clipped.
    if (q.clip.width > 0) {
        x0 = std::max(x0, q.clip.x), y0 = std::max(y0, q.clip.y);
        x1 = std::min(x1, q.clip.x + q.clip.width), y1 = std::min(y1, q.clip.y + q.clip.height);
    }
    auto it = textures_.find(q.texture.value);
    const ImageData* texture = q.texture && it != textures_.end() ? &it->second : nullptr;
    const Vec3 colour(ToSrgb(q.color.r), ToSrgb(q.color.g), ToSrgb(q.color.b));
    // Pixels whose centres the quad covers.
    for (int y = std::max(0, int(std::ceil(y0 - 0.5f))); y < std::min(out.height, int(std::ceil(y1 - 0.5f)));
         ++y) {
        // A centre on the left edge is in, one on the right edge is out: an edge at 10.5 gives
        // pixel 10 to the quad starting there, so neighbours do not both paint it.
        for (int x = std::max(0, int(std::ceil(x0 - 0.5f)));
             x < std::min(out.width, int(std::ceil(x1 - 0.5f))); ++x) {
            // Measured from the uncut rectangle, so clipping hides part of the picture instead of
            // squeezing it. A zero-width quad never gets here, as its loop is empty.
            const float u = q.uv.x + (float(x) + 0.5f - q.rect.x) / q.rect.width * q.uv.width;
            const float v = q.uv.y + (float(y) + 0.5f - q.rect.y) / q.rect.height * q.uv.height;
            const Vec4 t = texture ? Sample(texture, u, v) : Vec4(1);
            const float a = q.color.a * t.w;
            uint8_t* p = out.pixels.data() + (size_t(y) * size_t(out.width) + size_t(x)) * 4;
            for (int c = 0; c < 3; ++c)
                p[c] = uint8_t(std::lround(
                    std::clamp(colour[c] * t[c] * a + p[c] / 255.0f * (1 - a), 0.0f, 1.0f) * 255));
        }
    }
}

bool RasterTarget::WritePng(const ImageData& image, const std::string& path) {
    // Rows run bottom to top in memory; PNG wants the top row first.
    const int stride = image.width * image.channels;
    return stbi_write_png(path.c_str(), image.width, image.height, image.channels,
                          image.pixels.data() + ptrdiff_t(image.height - 1) * stride, -stride) != 0;
}

}  // namespace lk::test
