// Billboard particles: presets emit, move and fade in game time.
#include <gtest/gtest.h>

#include "engine/render.h"

namespace lk {
namespace {

ParticleEmitter& AddEmitter(World& world, ParticlePreset preset) {
    SceneObject& o = world.CreateObject("Effect");
    o.SetPosition({0, 1, 0});
    ParticleEmitter& e = o.AddComponent<ParticleEmitter>();
    e.SetPreset(preset);
    e.Stop(true);
    e.Play();
    return e;
}

void RunFor(World& world, float seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i)
        world.Step(1.0f / 60);
}

// Fire emits 45 a second and each flame lives 0.35 to 0.7 s, so after a second the live count
// lies between 45 × 0.35 and 45 × 0.7; every flame rises (its speed points up, within 12° of it).
TEST(Particles, FireKeepsAFlameThatRises) {
    World world;
    ParticleEmitter& fire = AddEmitter(world, ParticlePreset::Fire);
    RunFor(world, 1);
    size_t n = fire.Particles().size();
    EXPECT_GE(n, 15u);
    EXPECT_LE(n, 32u);
    for (const auto& p : fire.Particles())
        EXPECT_GT(p.velocity.y, 0);
    fire.Stop();
    RunFor(world, 0.75f);  // longer than any flame lives
    EXPECT_FALSE(fire.IsAlive());
}

// The explosion is one burst of 70 that is gone once its longest life, 0.9 s, has passed.
TEST(Particles, AnExplosionIsOneBurst) {
    World world;
    ParticleEmitter& blast = AddEmitter(world, ParticlePreset::Explosion);
    EXPECT_EQ(blast.Particles().size(), 70u);
    EXPECT_FALSE(blast.IsPlaying());
    RunFor(world, 0.5f);
    EXPECT_GT(blast.Particles().size(), 0u);
    EXPECT_LT(blast.Particles().size(), 70u);
    RunFor(world, 0.5f);
    EXPECT_FALSE(blast.IsAlive());
}

TEST(Particles, FreezeWithGameTimeAndVanishWhenDeactivated) {
    World world;
    ParticleEmitter& smoke = AddEmitter(world, ParticlePreset::Smoke);
    RunFor(world, 0.5f);
    ASSERT_GT(smoke.Particles().size(), 0u);
    Vec3 before = smoke.Particles()[0].position;
    size_t count = smoke.Particles().size();
    world.GetTime().timeScale = 0;
    RunFor(world, 0.5f);
    EXPECT_EQ(smoke.Particles()[0].position, before);
    EXPECT_EQ(smoke.Particles().size(), count);
    smoke.Object().SetActive(false);
    EXPECT_FALSE(smoke.IsAlive());
}

}  // namespace
}  // namespace lk
