#include "engine/render/particle_presets.h"

namespace lk::render {

namespace {

constexpr std::string_view kNames[] = {"fire", "sparks", "smoke", "steam", "explosion"};

// Tuned to read at a few metres in a dark room: flames and sparks glow (additive, bright),
// smoke and steam are soft and translucent.
const ParticlePresetData kPresets[] = {
    // fire: a small flame licking upwards, as on a lit fuse or a candle
    {45,
     0,
     true,
     96,
     0.35f,
     0.7f,
     0.3f,
     0.6f,
     12,
     0.03f,
     0.8f,
     0.6f,
     0.13f,
     0.03f,
     {3.5f, 1.3f, 0.35f, 1},
     {1.2f, 0.15f, 0.0f, 0},
     1.5f,
     BlendMode::Additive,
     ParticleLook::Flame},
    // sparks: quick hot points thrown out and falling
    {35,
     0,
     true,
     96,
     0.25f,
     0.55f,
     1.0f,
     2.4f,
     55,
     0.01f,
     -7.0f,
     0.5f,
     0.025f,
     0.012f,
     {6.0f, 3.8f, 1.2f, 1},
     {2.0f, 0.5f, 0.1f, 0},
     0,
     BlendMode::Additive,
     ParticleLook::Spark},
    // smoke: slow dark puffs that widen as they rise
    {9,
     0,
     true,
     64,
     2.0f,
     3.2f,
     0.15f,
     0.35f,
     20,
     0.05f,
     0.12f,
     0.4f,
     0.2f,
     0.9f,
     {0.10f, 0.10f, 0.10f, 0.55f},
     {0.16f, 0.16f, 0.17f, 0},
     0.4f,
     BlendMode::Alpha,
     ParticleLook::Puff},
    // steam: a pale jet that slows and spreads
    {24,
     0,
     true,
     96,
     0.9f,
     1.5f,
     1.0f,
     1.6f,
     10,
     0.02f,
     0.3f,
     1.4f,
     0.08f,
     0.6f,
     {0.75f, 0.77f, 0.8f, 0.35f},
     {0.85f, 0.85f, 0.88f, 0},
     0.6f,
     BlendMode::Alpha,
     ParticleLook::Puff},
    // explosion: one fireball burst that slows sharply
    {0,
     70,
     false,
     96,
     0.35f,
     0.9f,
     2.0f,
     6.5f,
     180,
     0.2f,
     0.8f,
     3.5f,
     0.5f,
     1.4f,
     {9.0f, 4.0f, 1.2f, 1},
     {0.6f, 0.12f, 0.02f, 0},
     2.0f,
     BlendMode::Additive,
     ParticleLook::Flame},
};

}  // namespace

const ParticlePresetData& PresetData(ParticlePreset preset) {
    return kPresets[size_t(preset)];
}

std::span<const std::string_view> PresetNames() {
    return kNames;
}

}  // namespace lk::render
