#include "engine/render/particle_presets.h"

namespace lk::render {

namespace {

constexpr std::string_view kNames[] = {"fire", "sparks", "smoke", "steam", "explosion"};

// Tuned to read at a few metres in a dark room: flames and sparks glow (additive, bright),
// smoke and steam are soft and translucent.
const ParticlePresetData kPresets[] = {
    // fire: a small flame licking upwards, as on a lit fuse or a candle
    {.rate = 45,
     .burst = 0,
     .loops = true,
     .maxParticles = 96,
     .lifeMin = 0.35f,
     .lifeMax = 0.7f,
     .speedMin = 0.3f,
     .speedMax = 0.6f,
     .spreadDegrees = 12,
     .spawnRadius = 0.03f,
     .lift = 0.8f,
     .drag = 0.6f,
     .sizeStart = 0.13f,
     .sizeEnd = 0.03f,
     .colorStart = {3.5f, 1.3f, 0.35f, 1},
     .colorEnd = {1.2f, 0.15f, 0.0f, 0},
     .spin = 1.5f,
     .blend = BlendMode::Additive,
     .look = ParticleLook::Flame},
    // sparks: quick hot points thrown out and falling
    {.rate = 35,
     .burst = 0,
     .loops = true,
     .maxParticles = 96,
     .lifeMin = 0.25f,
     .lifeMax = 0.55f,
     .speedMin = 1.0f,
     .speedMax = 2.4f,
     .spreadDegrees = 55,
     .spawnRadius = 0.01f,
     .lift = -7.0f,
     .drag = 0.5f,
     .sizeStart = 0.025f,
     .sizeEnd = 0.012f,
     .colorStart = {6.0f, 3.8f, 1.2f, 1},
     .colorEnd = {2.0f, 0.5f, 0.1f, 0},
     .spin = 0,
     .blend = BlendMode::Additive,
     .look = ParticleLook::Spark},
    // smoke: slow dark puffs that widen as they rise
    {.rate = 9,
     .burst = 0,
     .loops = true,
     .maxParticles = 64,
     .lifeMin = 2.0f,
     .lifeMax = 3.2f,
     .speedMin = 0.15f,
     .speedMax = 0.35f,
     .spreadDegrees = 20,
     .spawnRadius = 0.05f,
     .lift = 0.12f,
     .drag = 0.4f,
     .sizeStart = 0.2f,
     .sizeEnd = 0.9f,
     .colorStart = {0.10f, 0.10f, 0.10f, 0.55f},
     .colorEnd = {0.16f, 0.16f, 0.17f, 0},
     .spin = 0.4f,
     .blend = BlendMode::Alpha,
     .look = ParticleLook::Puff},
    // steam: a pale jet that slows and spreads
    {.rate = 24,
     .burst = 0,
     .loops = true,
     .maxParticles = 96,
     .lifeMin = 0.9f,
     .lifeMax = 1.5f,
     .speedMin = 1.0f,
     .speedMax = 1.6f,
     .spreadDegrees = 10,
     .spawnRadius = 0.02f,
     .lift = 0.3f,
     .drag = 1.4f,
     .sizeStart = 0.08f,
     .sizeEnd = 0.6f,
     .colorStart = {0.75f, 0.77f, 0.8f, 0.35f},
     .colorEnd = {0.85f, 0.85f, 0.88f, 0},
     .spin = 0.6f,
     .blend = BlendMode::Alpha,
     .look = ParticleLook::Puff},
    // explosion: one fireball burst that slows sharply
    {.rate = 0,
     .burst = 70,
     .loops = false,
     .maxParticles = 96,
     .lifeMin = 0.35f,
     .lifeMax = 0.9f,
     .speedMin = 2.0f,
     .speedMax = 6.5f,
     .spreadDegrees = 180,
     .spawnRadius = 0.2f,
     .lift = 0.8f,
     .drag = 3.5f,
     .sizeStart = 0.5f,
     .sizeEnd = 1.4f,
     .colorStart = {9.0f, 4.0f, 1.2f, 1},
     .colorEnd = {0.6f, 0.12f, 0.02f, 0},
     .spin = 2.0f,
     .blend = BlendMode::Additive,
     .look = ParticleLook::Flame},
};

}  // namespace

static_assert(std::size(kPresets) == std::size(kNames) &&
                  std::size(kNames) == size_t(ParticlePreset::Explosion) + 1,
              "one name and one preset for each ParticlePreset, in its order");

const ParticlePresetData& PresetData(ParticlePreset preset) {
    return kPresets[size_t(preset)];
}

std::span<const std::string_view> PresetNames() {
    return kNames;
}

}  // namespace lk::render
