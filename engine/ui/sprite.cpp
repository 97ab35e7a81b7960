/*
 * Draws small one-channel images from distance functions and hands them out as sprites by name.
 * The loader registered during static initialisation calls MakeBuiltinSprite, which strips "ui/"
 * and lets MakeNamed pick a shape; Sprite::Make then wraps the pixels with a border and a fresh
 * id. Most shapes only describe their signed distance, which Draw samples at each pixel centre and
 * Coverage turns into a soft edge. Ramp writes its pixels directly, and Arc draws one direction
 * and rearranges it for the others. Row 0 of an image is its bottom.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/assets.h"

namespace lk {
namespace {

// Signed distance in pixels (negative inside) to coverage of the pixel.
uint8_t Coverage(float distance) {
    // The edge fades over one pixel: a distance of -0.5 or less gives 255, 0 gives 128, and 0.5 or
    // more gives 0.
    return uint8_t(std::lround(std::clamp(0.5f - distance, 0.0f, 1.0f) * 255.0f));
}

template <class Distance>
ImageData Draw(int width, int height, Distance distance) {
    // The sizes are widened before multiplying so that the product is not computed in int.
    ImageData image{width, height, 1, std::vector<uint8_t>(size_t(width) * size_t(height))};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels[size_t(y) * size_t(width) + size_t(x)] =
                Coverage(distance(Vec2(float(x) + 0.5f, float(y) + 0.5f)));
    return image;
}

float Ring(float distance, float outline) {
    // Keeps a band just inside the edge, so an outline never enlarges the shape. With outline 8,
    // distances 0 and -8 both become 0, and -4, the middle of the band, becomes -4.
    return outline > 0 ? std::abs(distance + outline * 0.5f) - outline * 0.5f : distance;
}

float RoundedBoxDistance(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    // q is measured from the box shrunk by the radius. Its positive part gives the distance around
    // corners and sides, and the min term takes over inside. At the centre of a 26 px square with
    // radius 12, q is -1 on both axes, giving 0 - 1 - 12 = -13.
    const Vec2 q = glm::abs(p - centre) - (half - Vec2(radius));
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    // Clamping to the segment gives strokes round ends. The two end points must differ, or this
    // divides by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// A convex polygon's distance is the largest of its edges' half-plane distances: exact inside and
// along the edges, which is all the anti-aliasing needs.
template <size_t N>
float ConvexDistance(Vec2 p, const Vec2 (&corners)[N]) {
    float d = -1e9f;
    for (size_t i = 0; i < N; ++i) {
        const Vec2 a = corners[i], b = corners[(i + 1) % N];
        const Vec2 normal =
            glm::normalize(Vec2(b.y - a.y, a.x - b.x));  // outward for counter-clockwise corners
        d = std::max(d, glm::dot(p - a, normal));
    }
    return d;
}

// Turns counter-clockwise with y up, so (1, 0) becomes (0, 1). The mask wraps the count: 5 acts as
// 1 and -1 as 3.
Vec2 Turn(Vec2 v, int quarterTurns) {
    for (int i = 0; i < (quarterTurns & 3); ++i)
        v = Vec2(-v.y, v.x);
    return v;
}

std::shared_ptr<Sprite> Sliced(ImageData image, float border) {
    return Sprite::Make(std::move(image), Vec4(border));
}

std::shared_ptr<Sprite> RoundedSprite(float radius, float outline) {
    // The smallest square that holds the four corners plus a stretchable middle of 2 px.
    const int size = int(std::ceil(radius)) * 2 + 2;
    // Radius 12 gives a 26 px square with 12 px borders, leaving 2 px to stretch. The border is
    // rounded up just as the size is, so a fractional radius keeps its whole corner out of the
    // stretched part.
    return Sliced(shapes::RoundedRect(size, size, radius, outline), std::ceil(radius));
}

bool ParseRadius(std::string_view text, float& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end check is what turns down
    // "12px". Empty and overflowing text set ec. The upper limit keeps the largest rounded sprite
    // at 514 px a side, and `out` is written only on success.
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 256)
        return false;
    out = float(value);
    return true;
}

std::shared_ptr<Sprite> MakeNamed(std::string_view name) {
    if (name == "white")
        return Sprite::Make(ImageData{4, 4, 1, std::vector<uint8_t>(16, 255)});
    if (name == "circle")
        return Sprite::Make(shapes::Circle(128));
    if (name == "ring")
        return Sprite::Make(shapes::Circle(128, 8));
    if (name == "check")
        return Sprite::Make(shapes::Check(64));
    if (name == "cross")
        return Sprite::Make(shapes::Cross(64));
    if (name == "star")
        return Sprite::Make(shapes::Star(128));
    if (name == "gradient_up")
        return Sprite::Make(shapes::Ramp(4, 128, true));
    if (name == "gradient_right")
        return Sprite::Make(shapes::Ramp(128, 4, false));
    // The index is passed on as the number of quarter turns, so the order right, up, left, down
    // matters here and in the arcs below.
    const std::string_view arrows[] = {"arrow_right", "arrow_up", "arrow_left", "arrow_down"};
    for (int i = 0; i < 4; ++i)
        if (name == arrows[i])
            return Sprite::Make(shapes::Arrow(64, i));
    const std::string_view arcs[] = {"arc_right", "arc_up", "arc_left", "arc_down"};
    for (int i = 0; i < 4; ++i)
        if (name == arcs[i])
            return Sprite::Make(shapes::Arc(256, 40, i));
    for (auto [prefix, outline] :
         {std::pair{std::string_view("rounded"), 0.0f}, {std::string_view("outline"), 3.0f}}) {
        if (!name.starts_with(prefix))
            continue;
        float radius = 12;
        const std::string_view rest = name.substr(prefix.size());
        // "rounded" keeps radius 12 and "rounded/20" leaves "/20", which parses to 20. Anything
        // else after the prefix, such as "rounded20" or "rounded/0", ends in null.
        if (rest.empty() || (rest.starts_with('/') && ParseRadius(rest.substr(1), radius)))
            return RoundedSprite(radius, outline);
    }
    return nullptr;
}

// Counts from 1, so the default id of 0 never belongs to a sprite built by Make.
uint64_t NextSpriteId() {
    static uint64_t last = 0;
    return ++last;
}

// The constant exists only so that its initialiser runs and registers the loader. Casting the
// shared pointer to void keeps its control block, so the object is still destroyed as a Sprite.
[[maybe_unused]] const bool kSpriteLoader = [] {
    AssetStore::RegisterLoader<Sprite>([](AssetStore&, const std::string& path, std::string& error) {
        return std::static_pointer_cast<void>(MakeBuiltinSprite(path, error));
    });
    return true;
}();

}  // namespace

std::shared_ptr<Sprite> Sprite::Make(ImageData image, Vec4 border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->image = std::move(image);
    sprite->border = border;
    sprite->id = NextSpriteId();
    return sprite;
}

namespace shapes {

ImageData RoundedRect(int width, int height, float radius, float outline) {
    const Vec2 half(float(width) * 0.5f, float(height) * 0.5f);
    // A radius above half a side would make the inner box negative. A 20 by 10 image asked for
    // radius 12 gets 5, which rounds its short ends fully.
    const float r = std::min({radius, half.x, half.y});
    return Draw(width, height, [&](Vec2 p) { return Ring(RoundedBoxDistance(p, half, half, r), outline); });
}

ImageData Circle(int diameter, float outline) {
    const float radius = float(diameter) * 0.5f;
    return Draw(diameter, diameter,
                [&](Vec2 p) { return Ring(glm::length(p - Vec2(radius)) - radius, outline); });
}

ImageData Arrow(int size, int quarterTurns) {
    const float s = float(size);
    const Vec2 c(s * 0.5f);
    // Pointing right before the turn: tip at 85% of the width, base at 20%, counter-clockwise.
    const Vec2 corners[3] = {c + Turn(Vec2(0.35f, 0) * s, quarterTurns),
                             c + Turn(Vec2(-0.3f, 0.35f) * s, quarterTurns),
                             c + Turn(Vec2(-0.3f, -0.35f) * s, quarterTurns)};
    // Turning keeps the corners counter-clockwise, which ConvexDistance relies on for its normals
    // to point outwards.
    return Draw(size, size, [&](Vec2 p) { return ConvexDistance(p, corners); });
}

ImageData Check(int size) {
    // `half` is half the stroke's width: at 64 px it is 3.84, so strokes are 7.68 px wide. Taking
    // the smaller of the two segment distances joins them, and the shared point b becomes a
    // rounded elbow.
    const float s = float(size), half = s * 0.06f;
    const Vec2 a(0.18f * s, 0.52f * s), b(0.42f * s, 0.28f * s), c(0.84f * s, 0.74f * s);
    return Draw(size, size,
                [&](Vec2 p) { return std::min(SegmentDistance(p, a, b), SegmentDistance(p, b, c)) - half; });
}

ImageData Cross(int size) {
    const float s = float(size), half = s * 0.06f;
    const Vec2 a(0.2f * s), b(0.8f * s), c(0.2f * s, 0.8f * s), d(0.8f * s, 0.2f * s);
    return Draw(size, size,
                [&](Vec2 p) { return std::min(SegmentDistance(p, a, b), SegmentDistance(p, c, d)) - half; });
}

// The exact distance to a five-pointed star (point up), folded into one edge by its mirror
// symmetries, so the points and the middle join without seams.
float StarDistance(Vec2 p, float radius, float innerRatio) {
    const Vec2 k1(0.809016994f, -0.587785252f), k2(-k1.x, k1.y);
    p.x = std::abs(p.x);
    // Mirrors the point only when it lies on the positive side of the fold line; otherwise the max
    // is 0 and the point stays. Each fold works on the result of the one before, so their order
    // matters.
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    // Moves the origin to the upper tip, from which `ba` leads to the neighbouring inner corner of
    // a star of radius 1.
    p.y -= radius;
    const Vec2 ba = innerRatio * Vec2(-k1.y, k1.x) - Vec2(0, 1);
    // Since `ba` is scaled for radius 1, h runs from 0 at the tip to `radius` at the inner corner.
    const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, radius);
    // Tells inside from outside: the star's centre is now (0, -radius), which makes this -radius *
    // ba.x, a negative number.
    const float side = p.y * ba.x - p.x * ba.y;
    return glm::length(p - ba * h) * (side < 0 ? -1.0f : 1.0f);
}

ImageData Star(int size) {
    const float s = float(size);
    // A star reaches less far below its centre than above it, so the centre sits a little under
    // the middle. At 128 px it is at 60.16 and the tip at 120.32.
    const Vec2 centre(s * 0.5f, s * 0.47f);
    return Draw(size, size, [&](Vec2 p) { return StarDistance(p - centre, s * 0.47f, 0.42f); });
}

ImageData Ramp(int width, int height, bool vertical) {
    ImageData image{width, height, 1, std::vector<uint8_t>(size_t(width) * size_t(height))};
    // Dividing by steps - 1 makes the last row or column exactly 255; the max avoids dividing by
    // zero when there is just one.
    const int steps = vertical ? height : width;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels[size_t(y) * size_t(width) + size_t(x)] =
                uint8_t(std::lround(255.0f * float(vertical ? y : x) / float(std::max(1, steps - 1))));
    return image;
}

ImageData Arc(int length, int depth, int quarterTurns) {
    // Drawn bowing right, as a stroke of a circle whose centre lies far to the left: the stroke
    // touches the right edge in the middle and reaches the left edge at the ends.
    const float l = float(length), d = float(depth);
    // The radius comes from the chord and the height of the bow. For length 256 and depth 40, the
    // thickness is 8.8, the sagitta 31.2 and the radius about 278.2, putting the centre near x =
    // -242.6. The depth must be more than 2, or the minimum thickness leaves no sagitta to divide
    // by.
    const float thickness = std::max(2.0f, d * 0.22f);
    const float sagitta = d - thickness;
    const float radius = (l * l * 0.25f + sagitta * sagitta) / (2 * sagitta);
    const Vec2 centre(d - thickness * 0.5f - radius, l * 0.5f);
    const ImageData right = Draw(depth, length, [&](Vec2 p) {
        // Thinner towards the ends, so it fades out there instead of stopping.
        const float along = std::abs(p.y - l * 0.5f) / (l * 0.5f);
        // Past half a pixel under nothing, so the anti-aliasing leaves no dot at the tips.
        const float half = (thickness * 0.5f + 0.6f) * (1 - along * along) - 0.6f;
        // With thickness 8.8, `half` is 4.4 in the middle and -0.6 at the tips, where even a pixel
        // on the centre line is at distance 0.6 and gets no coverage.
        return std::abs(glm::length(p - centre) - radius) - half;
    });
    if ((quarterTurns & 3) == 0)
        return right;
    const bool across = (quarterTurns & 1) != 0;  // up and down: the right arc turned on its side
    ImageData out{across ? length : depth, across ? depth : length, 1,
                  std::vector<uint8_t>(right.pixels.size())};
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Up reads the right arc transposed; left and down mirror right and up.
            int rx = across ? y : x, ry = across ? x : y;
            if ((quarterTurns & 3) == 2)
                rx = depth - 1 - rx;
            if ((quarterTurns & 3) == 3)
                rx = depth - 1 - rx;
            // The source is `depth` pixels wide whichever way the result lies, so its row stride
            // is `depth`. For a down arc of depth 40, row 0 reads column 39, the outermost part of
            // the bow.
            out.pixels[size_t(y) * size_t(out.width) + size_t(x)] =
                right.pixels[size_t(ry) * size_t(depth) + size_t(rx)];
        }
    return out;
}

}  // namespace shapes

std::shared_ptr<Sprite> MakeBuiltinSprite(std::string_view name, std::string& error) {
    if (name.starts_with("ui/"))
        if (auto sprite = MakeNamed(name.substr(3)))
            return sprite;
    // Reached both by names lacking "ui/" and by those MakeNamed turns down; `error` is left
    // untouched on success. The list is written by hand, so a new name in MakeNamed has to be
    // added here too.
    error = "'" + std::string(name) +
            "' is not a sprite (drawn sprites: ui/white, ui/rounded[/R], ui/outline[/R], ui/circle, ui/ring, "
            "ui/arrow_right|up|left|down, ui/arc_right|up|left|down, ui/check, ui/cross, ui/star, "
            "ui/gradient_up, ui/gradient_right)";
    return nullptr;
}

}  // namespace lk
