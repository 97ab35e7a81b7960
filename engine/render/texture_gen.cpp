#include "engine/render/texture_gen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace lk::render {

namespace {

constexpr float kTau = 6.2831853f;

uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Random01(int x, int y, uint32_t seed) {
    return float(Hash(x, y, seed) & 0xffffffu) / float(0xffffff);
}

int Wrap(int i, int period) {
    return ((i % period) + period) % period;
}

// Value noise on a lattice of `period` cells per unit, so it tiles over the unit square.
float PeriodicNoise(float u, float v, int period, uint32_t seed) {
    float x = u * float(period), y = v * float(period);
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    auto at = [&](int dx, int dy) { return Random01(Wrap(x0 + dx, period), Wrap(y0 + dy, period), seed); };
    float top = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
    float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
    return top + (bottom - top) * fy;
}

// Fractal sum of periodic noise, 0..1.
float Fbm(float u, float v, int basePeriod, int octaves, uint32_t seed) {
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * PeriodicNoise(u, v, basePeriod << i, seed + uint32_t(i));
        total += amplitude;
        amplitude *= 0.5f;
    }
    return sum / total;
}

using Rgb = std::array<float, 3>;  // linear 0..1

Rgb Mix(Rgb a, Rgb b, float t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}
Rgb Scale(Rgb a, float s) {
    return {a[0] * s, a[1] * s, a[2] * s};
}

float Fract(float x) {
    return x - std::floor(x);
}

// Distance (in cell units) to the nearest edge of the cell containing `x`, for grout and gaps.
float EdgeDistance(float x) {
    float f = Fract(x);
    return std::min(f, 1 - f);
}

// Floorboards 12.5 cm wide along v, with staggered end joints, grain and a dark gap.
Rgb Wood(float u, float v) {
    const int planks = 8;
    float across = u * planks;
    int plank = int(std::floor(across));
    float along = v + Random01(plank, 0, 11);  // stagger the end joints
    int piece = int(std::floor(along));
    float tone = Random01(plank, piece, 12);
    Rgb base = Mix(Rgb{0.25f, 0.13f, 0.058f}, Rgb{0.33f, 0.185f, 0.083f}, tone);
    float warp = Fbm(u, v, 4, 3, 13) * 6;
    float grain = 0.5f + 0.5f * std::sin((Fract(across) * 3 + warp + Random01(plank, piece, 14) * 10) * kTau);
    float fine = Fbm(u, v * 0.25f, 32, 2, 15);
    Rgb c = Scale(base, 0.84f + 0.16f * grain * grain + 0.16f * (fine - 0.5f));
    float gap = std::min(EdgeDistance(across) / planks, EdgeDistance(along) * 0.25f);
    if (gap < 0.0025f)
        c = Scale(c, 0.35f);
    return c;
}

// Solid timber for furniture: long warped grain along v, no plank joints.
Rgb WoodGrain(float u, float v) {
    float warp = Fbm(u, v * 0.25f, 4, 3, 16) * 3;
    float rings = 0.5f + 0.5f * std::sin((u * 14 + warp) * kTau);
    float fine = Fbm(u, v * 0.125f, 64, 2, 17);
    Rgb base = Mix(Rgb{0.20f, 0.10f, 0.045f}, Rgb{0.34f, 0.19f, 0.085f}, Fbm(u, v, 2, 2, 18));
    return Scale(base, 0.78f + 0.22f * rings * rings + 0.25f * (fine - 0.5f));
}

// Striped wallpaper with a small diamond motif, faded and a little stained.
Rgb Wallpaper(float u, float v) {
    float stripe = Fract(u * 8);
    bool broad = stripe < 0.62f;
    Rgb c = broad ? Rgb{0.62f, 0.60f, 0.52f} : Rgb{0.50f, 0.48f, 0.42f};
    if (broad) {
        float cx = Fract(u * 8) / 0.62f - 0.5f, cy = Fract(v * 8) - 0.5f;
        float diamond = std::abs(cx) * 1.6f + std::abs(cy);
        if (diamond < 0.28f && diamond > 0.18f)
            c = Scale(c, 0.8f);
    } else if (std::abs(stripe - 0.81f) < 0.03f) {
        c = Scale(c, 0.85f);
    }
    float stain = Fbm(u, v, 2, 4, 21);
    return Scale(c, 0.85f + 0.2f * stain - 0.15f * std::max(0.0f, stain - 0.6f) * 3);
}

// 25 cm square tiles with grey grout.
Rgb Tiles(float u, float v) {
    const float perMetre = 4;
    float d = std::min(EdgeDistance(u * perMetre), EdgeDistance(v * perMetre));
    if (d < 0.03f)
        return Rgb{0.38f, 0.37f, 0.35f};
    int tx = int(u * perMetre), ty = int(v * perMetre);
    float tone = 0.9f + 0.1f * Random01(tx, ty, 31);
    float speck = Fbm(u, v, 64, 2, 32);
    float bevel = std::clamp((d - 0.03f) * 20, 0.0f, 1.0f);
    return Scale(Rgb{0.80f, 0.81f, 0.78f}, tone * (0.92f + 0.08f * speck) * (0.85f + 0.15f * bevel));
}

Rgb Concrete(float u, float v) {
    float body = Fbm(u, v, 4, 5, 41);
    float stains = Fbm(u, v, 2, 3, 42);
    float pits = Random01(int(u * 256), int(v * 256), 43) > 0.985f ? 0.7f : 1.0f;
    float grey = (0.30f + 0.22f * body) * (1 - 0.35f * std::max(0.0f, stains - 0.55f) * 2) * pits;
    return Rgb{grey, grey * 0.98f, grey * 0.94f};
}

Rgb Grass(float u, float v) {
    float clumps = Fbm(u, v, 4, 4, 51);
    float blades = Fbm(u * 1, v * 1, 64, 2, 52);
    Rgb c = Mix(Rgb{0.05f, 0.10f, 0.03f}, Rgb{0.14f, 0.24f, 0.06f}, clumps);
    return Scale(Mix(c, Rgb{0.20f, 0.22f, 0.08f}, blades * blades * 0.5f), 0.8f + 0.4f * blades);
}

Rgb Plaster(float u, float v) {
    float n = Fbm(u, v, 8, 4, 61);
    return Scale(Rgb{0.72f, 0.70f, 0.66f}, 0.9f + 0.12f * n);
}

// Red bricks 25×6.25 cm in running bond.
Rgb Brick(float u, float v) {
    float rows = v * 16;
    int row = int(std::floor(rows));
    float cols = u * 4 + (row % 2 ? 0.5f : 0);
    int col = int(std::floor(cols));
    float d = std::min(EdgeDistance(cols) * 0.25f, EdgeDistance(rows) * 0.0625f);
    if (d < 0.004f)
        return Rgb{0.30f, 0.29f, 0.27f};
    float tone = Random01(col, row, 71);
    Rgb base = Mix(Rgb{0.28f, 0.08f, 0.04f}, Rgb{0.45f, 0.16f, 0.08f}, tone);
    return Scale(base, 0.8f + 0.3f * Fbm(u, v, 32, 2, 72));
}

Rgb Fabric(float u, float v) {
    float warp = 0.5f + 0.5f * std::sin(u * 200 * kTau);
    float weft = 0.5f + 0.5f * std::sin(v * 200 * kTau);
    bool over = (int(u * 200) + int(v * 200)) % 2 == 0;
    float thread = over ? warp : weft;
    return Scale(Rgb{0.62f, 0.60f, 0.58f}, 0.75f + 0.2f * thread + 0.1f * Fbm(u, v, 8, 3, 81));
}

// A worn runner: a field of mottled wool framed by a darker border band.
Rgb Carpet(float u, float v) {
    float mottle = Fbm(u, v, 16, 3, 91);
    float band = std::min(EdgeDistance(u + 0.5f), EdgeDistance(v + 0.5f));
    Rgb c = Rgb{0.55f, 0.52f, 0.50f};
    if (band > 0.40f && band < 0.44f)
        c = Scale(c, 0.6f);
    return Scale(c, 0.8f + 0.3f * mottle);
}

Rgb Metal(float u, float v) {
    float streaks = Fbm(u * 0.05f, v, 64, 3, 101);
    float spots = Fbm(u, v, 4, 3, 102);
    return Scale(Rgb{0.55f, 0.56f, 0.58f}, 0.8f + 0.2f * streaks - 0.25f * std::max(0.0f, spots - 0.6f));
}

// A row of book spines 3.6 cm wide in faded cloth colours, dark gaps between them, some with gilt
// bands and a pale title label. Near white on average, so a material's colour tints the row.
Rgb Books(float u, float v) {
    constexpr Rgb kCloth[] = {{0.55f, 0.12f, 0.1f}, {0.14f, 0.3f, 0.16f}, {0.12f, 0.16f, 0.4f},
                              {0.45f, 0.3f, 0.14f}, {0.6f, 0.5f, 0.22f},  {0.3f, 0.12f, 0.25f}};
    const float across = u * 28;
    const int book = int(std::floor(across));
    const float edge = EdgeDistance(across);
    if (edge < 0.05f)
        return Rgb{0.03f, 0.025f, 0.02f};
    Rgb c = Scale(kCloth[Hash(book, 0, 111) % std::size(kCloth)], 1.4f + 0.6f * Random01(book, 1, 112));
    const bool gilt = Random01(book, 2, 113) > 0.45f;
    const float band = Fract(v * 4);  // a band near the foot and the head of every 25 cm
    if (gilt && (std::abs(band - 0.1f) < 0.015f || std::abs(band - 0.85f) < 0.015f))
        c = Rgb{0.9f, 0.72f, 0.32f};
    else if (Random01(book, 3, 114) > 0.6f && edge > 0.22f && std::abs(band - 0.47f) < 0.09f)
        c = Rgb{0.8f, 0.76f, 0.64f};
    const float rounded = 0.75f + 0.25f * std::sin(Fract(across) * kTau / 2);  // the spine's curve
    return Scale(c, rounded * (0.85f + 0.15f * Fbm(u, v, 32, 2, 115)));
}

// A chest of drawers' front: drawers 50 × 25 cm of grained wood with a dark gap round each, a
// bevel catching the light on their upper and left edges, and a brass pull at each one's centre.
Rgb Drawers(float u, float v) {
    const float fx = Fract(u * 2), fy = Fract(v * 4);
    const float gap = std::min(std::min(fx, 1 - fx) * 0.5f, std::min(fy, 1 - fy) * 0.25f);  // metres
    if (gap < 0.006f)
        return Rgb{0.06f, 0.05f, 0.04f};
    if (std::abs(fx - 0.5f) < 0.09f && std::abs(fy - 0.5f) < 0.07f)
        return Scale(Rgb{1.0f, 0.8f, 0.45f}, 1.6f + 0.4f * (fy - 0.5f) * 10);
    float shade = 1;
    if (gap < 0.018f)
        shade = (fx < 0.5f || fy > 0.5f) ? 1.25f : 0.7f;
    const float grain = 0.5f + 0.5f * std::sin((v * 3 + Fbm(u, v, 4, 3, 121) * 3) * kTau * 4);
    return Scale(Rgb{0.85f, 0.8f, 0.74f}, shade * (0.85f + 0.2f * grain * grain));
}

// A patchwork quilt: squares of 12.5 cm in four shades of its cloth, stitched with a dark seam,
// the weave showing. A material's colour gives the quilt its colour.
Rgb Quilt(float u, float v) {
    const float x = u * 8, y = v * 8;
    const float seam = std::min(EdgeDistance(x), EdgeDistance(y));
    const float weave = 0.9f + 0.1f * std::sin(u * 180 * kTau) * std::sin(v * 180 * kTau);
    if (seam < 0.03f)
        return Scale(Rgb{0.35f, 0.33f, 0.3f}, weave);
    constexpr Rgb kPatches[] = {
        {1.0f, 0.96f, 0.9f}, {0.75f, 0.8f, 0.85f}, {1.1f, 0.85f, 0.7f}, {0.6f, 0.6f, 0.62f}};
    const Rgb patch = kPatches[Hash(int(x), int(y), 131) % std::size(kPatches)];
    const float puff = 0.88f + 0.12f * std::sin(Fract(x) * kTau / 2) * std::sin(Fract(y) * kTau / 2);
    return Scale(patch, weave * puff * (0.9f + 0.1f * Fbm(u, v, 16, 2, 132)));
}

using Generator = Rgb (*)(float, float);
struct Entry {
    std::string_view name;
    Generator fn;
};
constexpr Entry kGenerators[] = {{"wood", Wood},       {"woodgrain", WoodGrain}, {"wallpaper", Wallpaper},
                                 {"tiles", Tiles},     {"concrete", Concrete},   {"grass", Grass},
                                 {"plaster", Plaster}, {"brick", Brick},         {"fabric", Fabric},
                                 {"carpet", Carpet},   {"metal", Metal},         {"books", Books},
                                 {"drawers", Drawers}, {"quilt", Quilt}};

constexpr std::array<std::string_view, std::size(kGenerators)> MakeNames() {
    std::array<std::string_view, std::size(kGenerators)> names{};
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = kGenerators[i].name;
    return names;
}
constexpr auto kNames = MakeNames();

uint8_t ToSrgbByte(float linear) {
    float x = std::clamp(linear, 0.0f, 1.0f);
    float s = x <= 0.0031308f ? 12.92f * x : 1.055f * std::pow(x, 1 / 2.4f) - 0.055f;
    return uint8_t(std::lround(s * 255));
}

}  // namespace

std::span<const std::string_view> GeneratedTextureNames() {
    return kNames;
}

bool GenerateTexture(std::string_view name, int size, ImageData& out) {
    auto it = std::find_if(std::begin(kGenerators), std::end(kGenerators),
                           [&](const Entry& e) { return e.name == name; });
    if (it == std::end(kGenerators) || size <= 0)
        return false;
    out.width = out.height = size;
    out.channels = 4;
    out.pixels.resize(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sample at the pixel centre so the tile repeats without a doubled row or column.
            Rgb c = it->fn((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size));
            uint8_t* p = &out.pixels[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = ToSrgbByte(c[0]);
            p[1] = ToSrgbByte(c[1]);
            p[2] = ToSrgbByte(c[2]);
            p[3] = 255;
        }
    return true;
}

}  // namespace lk::render
