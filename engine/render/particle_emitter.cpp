/*
 * Simulates small billboard particles on the CPU from the numbers of a preset. Play emits the
 * preset's burst and, for a looping preset, lets Update add more over time; both go through Spawn,
 * which enforces the preset's limit. Awake seeds the emitter's generator, which Spawn advances
 * with each draw. Disabling the emitter unlists it and clears its particles.
 */
#include <algorithm>
#include <cmath>

#include "engine/render.h"
#include "engine/render/particle_presets.h"
#include "engine/render/render_registry.h"

namespace lk {

namespace {

// A small generator of its own per emitter, so effects look the same in every run and never
// disturb the game's seeded random numbers.
float NextRandom(uint32_t& state) {
    // A xorshift step. State 0 would stay 0 for ever, which is why Awake replaces it with 1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
    return float(state & 0xffffff) / float(0x1000000);
}

float Between(uint32_t& state, float lo, float hi) {
    return lo + (hi - lo) * NextRandom(state);
}

}  // namespace

LK_REGISTER_BEHAVIOUR(ParticleEmitter)

void ParticleEmitter::Reflect(FieldVisitor& v) {
    v.Editor("preset", Choice(preset_, render::PresetNames()));
    v.Editor("rate", rate);
    v.Editor("size", size);
    v.Editor("tint", tint);
    v.Editor("playOnAwake", playOnAwake);
}

void ParticleEmitter::Awake() {
    particles_.reserve(size_t(render::PresetData(preset_).maxParticles));
    // Mixing in the handle's index gives emitters different sequences.
    random_ = 0x9e3779b9u ^ (GetHandle().index * 2654435761u);
    if (random_ == 0)
        random_ = 1;
}

void ParticleEmitter::OnEnable() {
    render::RenderRegistry::Add(GetWorld().GetService<render::RenderRegistry>().emitters, this);
    if (playOnAwake)
        Play();
}

// A deactivated effect is gone at once, as when a fuse is put out.
void ParticleEmitter::OnDisable() {
    render::RenderRegistry::Remove(GetWorld().GetService<render::RenderRegistry>().emitters, this);
    Stop(true);
}

void ParticleEmitter::SetPreset(ParticlePreset preset) {
    // Living particles stay and move by the new preset's lift and drag from the next Update.
    preset_ = preset;
    particles_.reserve(size_t(render::PresetData(preset_).maxParticles));
}

void ParticleEmitter::Play() {
    const render::ParticlePresetData& p = render::PresetData(preset_);
    // A preset that doesn't loop gives its burst and nothing more. Clearing the debt keeps a
    // fraction from an earlier run out of this one.
    playing_ = p.loops;
    emitDebt_ = 0;
    Emit(p.burst);
}

void ParticleEmitter::Stop(bool clear) {
    playing_ = false;
    if (clear)
        particles_.clear();
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn();
}

void ParticleEmitter::Spawn() {
    const render::ParticlePresetData& p = render::PresetData(preset_);
    // At the limit the new particle is dropped; no older one makes room.
    if (int(particles_.size()) >= p.maxParticles)
        return;
    const SceneObject& o = Object();
    Quat rotation = o.Rotation();
    // A direction within the cone around the object's up axis, even over the cap's area.
    float cosSpread = std::cos(glm::radians(p.spreadDegrees));
    // Equal steps in cosine cover equal areas of a sphere; drawing the angle itself would crowd
    // the axis. A spread of 60° draws from 0.5 to 1.
    float cosA = Between(random_, cosSpread, 1);
    float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    float around = Between(random_, 0, 6.2831853f);
    Vec3 local{std::cos(around) * sinA, cosA, std::sin(around) * sinA};
    // Braces evaluate left to right, so x, y and z take their random numbers in a fixed order. The
    // points fill a cube, not a ball.
    Vec3 offset{Between(random_, -1, 1), Between(random_, -1, 1), Between(random_, -1, 1)};
    Particle particle;
    particle.position = o.Position() + rotation * (offset * p.spawnRadius);
    particle.velocity = rotation * local * Between(random_, p.speedMin, p.speedMax);
    particle.age = 0;
    particle.lifetime = Between(random_, p.lifeMin, p.lifeMax);
    particle.size = Between(random_, 0.8f, 1.2f) * size;
    particle.rotation = Between(random_, 0, 6.2831853f);
    particle.spin = Between(random_, -p.spin, p.spin);
    particle.seed = NextRandom(random_);
    particles_.push_back(particle);
}

void ParticleEmitter::Update() {
    const float dt = GetWorld().GetTime().deltaTime;
    const render::ParticlePresetData& p = render::PresetData(preset_);
    for (size_t i = 0; i < particles_.size();) {
        Particle& q = particles_[i];
        q.age += dt;
        if (q.age >= q.lifetime) {
            q = particles_.back();  // order does not matter to billboards
            particles_.pop_back();
            // i stays put, because the particle moved into this slot has not been updated yet.
            continue;
        }
        q.velocity.y += p.lift * dt;
        // The floor at 0 stops a long frame from reversing the motion: drag 3 over 0.5 s would
        // give a factor of -0.5.
        q.velocity *= std::max(0.0f, 1 - p.drag * dt);
        q.position += q.velocity * dt;
        q.rotation += q.spin * dt;
        ++i;
    }
    if (!playing_)
        return;
    // Fractions carry over between frames. At 30 per second and 0.02 s, the first frame adds 0.6
    // and emits none; the second reaches 1.2, emits one and keeps 0.2.
    emitDebt_ += p.rate * rate * dt;
    while (emitDebt_ >= 1) {
        Spawn();
        // Paid even when Spawn refuses at the limit, so no backlog bursts out once there is room.
        emitDebt_ -= 1;
    }
}

}  // namespace lk
