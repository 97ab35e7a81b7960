#pragma once
#include "engine/render.h"
#include "engine/render/frame.h"

namespace lk::render {

/// How one preset's particles are born, move and fade. Directions are in the emitter's frame:
/// +Y is the object's up axis, along which everything is emitted.
struct ParticlePresetData {
    float rate;  // particles per second while playing
    int burst;   // particles at Play()
    bool loops;  // false: the burst only
    int maxParticles;
    float lifeMin, lifeMax;      // seconds
    float speedMin, speedMax;    // metres per second
    float spreadDegrees;         // cone half-angle around +Y (180: every direction)
    float spawnRadius;           // metres around the object's position
    float lift;                  // metres per second² upwards (negative: falls)
    float drag;                  // fraction of the speed lost per second
    float sizeStart, sizeEnd;    // metres across
    Color colorStart, colorEnd;  // linear; additive presets use values above 1 for glow
    float spin;                  // radians per second, either way
    BlendMode blend;
    ParticleLook look;
};

const ParticlePresetData& PresetData(ParticlePreset preset);
std::span<const std::string_view> PresetNames();

}  // namespace lk::render
