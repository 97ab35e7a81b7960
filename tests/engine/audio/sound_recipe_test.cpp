#include "engine/audio/sound_recipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tests/engine/audio/signal.h"

namespace lk {
namespace {

SoundRecipe Parse(const std::string& text) {
    SoundRecipe recipe;
    std::string error;
    EXPECT_TRUE(ParseSoundRecipe(text, "test.yaml", recipe, error)) << error;
    return recipe;
}

TEST(SoundRecipe, ReportsTheFileLineAndRuleOfABadRecipe) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"rate: 44100\nlenght: 1\nlayers: [{type: noise}]\n",
         "test.yaml:2: unknown key 'lenght' in a sound recipe (valid: rate, length, seed, variants, vary, "
         "gain, peak, "
         "caption, layers)"},
        {"caption: A door\nlayers: [{type: noise}]\n",
         "test.yaml:1: 'caption' must be one word (letters, digits, '.', '_', '-')"},
        {"length: long\nlayers: [{type: noise}]\n", "test.yaml:1: 'length' must be a number"},
        {"length: 500\nlayers: [{type: noise}]\n", "test.yaml:1: 'length' must lie in 0.001..120, not 500"},
        {"variants: 2.5\nlayers: [{type: noise}]\n", "test.yaml:1: 'variants' must be a whole number"},
        {"length: 1\n", "test.yaml:1: a sound recipe needs 'layers'"},
        {"layers: []\n", "test.yaml:1: 'layers' is empty"},
        {"layers:\n  - type: tone\n    shape: wobbly\n",
         "test.yaml:3: 'shape' takes one of sine, square, saw, triangle"},
        {"layers:\n  - type: noise\n    filters:\n      - frequency: 300\n",
         "test.yaml:4: a filter needs a 'type' (lowpass, highpass, bandpass)"},
        {"layers:\n  - type: tone\n    envelope: {attack: 0.1, hold: 2}\n",
         "test.yaml:3: unknown key 'hold' in envelope (valid: attack, decay, sustain, release, curve)"},
        {"layers:\n  - type: noise\n  gain: [", "test.yaml:3: "},  // a YAML syntax error keeps its line
        {"- just a list\n", "test.yaml:1: a sound recipe is a map (rate, length, layers...)"},
    };
    for (const Case& c : cases) {
        SoundRecipe recipe;
        std::string error;
        EXPECT_FALSE(ParseSoundRecipe(c.text, "test.yaml", recipe, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
    }
}

TEST(SoundRecipe, ToneHasItsFrequencyAndGlidesExponentially) {
    // A steady 441 Hz tone makes 441 cycles in a second.
    const std::vector<float> steady =
        SynthesizeSound(Parse("length: 1\nlayers: [{type: tone, frequency: 441}]"), 0);
    EXPECT_NEAR(test::UpwardCrossings(steady), 441, 1);
    // Sample i of a sine at 441 Hz and 44.1 kHz is sin(2π · i / 100): the shape itself is pure,
    // within a hundred-thousandth (a 16-bit sample's step is three times that).
    float worst = 0;
    for (size_t i = 0; i < steady.size(); ++i)
        worst = std::max(worst,
                         std::abs(steady[i] - float(std::sin(2 * std::numbers::pi * double(i % 100) / 100))));
    EXPECT_LT(worst, 1e-5f);
    // Gliding 200 -> 800 Hz exponentially over 1 s, f(t) = 200 * 4^t, so the cycles number
    // the integral 200 * (4 - 1) / ln 4 = 432.8.
    const std::vector<float> glide =
        SynthesizeSound(Parse("length: 1\nlayers: [{type: tone, frequency: 200, to: 800}]"), 0);
    EXPECT_NEAR(test::UpwardCrossings(glide), 432.8, 1.5);
}

TEST(SoundRecipe, EnvelopeShapesTheLevel) {
    // A square wave of amplitude 1 shows the envelope directly: linear attack to 1 over 0.1 s,
    // linear decay to the sustain 0.5 over the next 0.1 s, linear release over the last 0.2 s.
    const SoundRecipe recipe = Parse(
        "rate: 10000\nlength: 1\nlayers:\n  - {type: tone, shape: square, frequency: 50,\n"
        "     envelope: {attack: 0.1, decay: 0.1, sustain: 0.5, release: 0.2}}\n");
    const std::vector<float> s = SynthesizeSound(recipe, 0);
    auto level = [&](float t) { return std::abs(s[size_t(t * 10000)]); };
    EXPECT_NEAR(level(0.05f), 0.5f, 0.01f);   // halfway up the attack
    EXPECT_NEAR(level(0.15f), 0.75f, 0.01f);  // halfway down the decay
    EXPECT_NEAR(level(0.5f), 0.5f, 0.01f);    // sustain
    EXPECT_NEAR(level(0.9f), 0.25f, 0.01f);   // halfway through the release
}

TEST(SoundRecipe, LowpassKeepsTheNoisePowerBelowItsCutoff) {
    // White noise has even power up to 22050 Hz. A second-order Butterworth low-pass passes a
    // noise bandwidth of fc * pi / (4 sin(pi / 4)) = 1.111 fc, so at 500 Hz a fraction
    // 555 / 22050 = 0.0252 of the power is left.
    const std::vector<float> raw = SynthesizeSound(Parse("length: 2\nlayers: [{type: noise}]"), 0);
    const std::vector<float> low = SynthesizeSound(
        Parse("length: 2\nlayers: [{type: noise, filters: [{type: lowpass, frequency: 500}]}]"), 0);
    auto power = [](const std::vector<float>& x) {
        double sum = 0;
        for (float v : x)
            sum += double(v) * v;
        return sum;
    };
    EXPECT_NEAR(power(low) / power(raw), 0.0252, 0.003);
}

TEST(SoundRecipe, VariantsAreRepeatableAndDifferent) {
    const SoundRecipe recipe = Parse(
        "length: 0.2\nvariants: 3\nvary: {pitch: 0.1, gain: 0.2}\npeak: 0.8\n"
        "layers: [{type: noise, filters: [{type: bandpass, frequency: 900, q: 3}]}]\n");
    const std::vector<float> a = SynthesizeSound(recipe, 1);
    EXPECT_EQ(a, SynthesizeSound(recipe, 1));
    EXPECT_NE(a, SynthesizeSound(recipe, 2));
    // The peak is normalised to 0.8, then the variant's gain factor within 1 +- 0.2 applies.
    float peak = 0;
    for (float v : a)
        peak = std::max(peak, std::abs(v));
    EXPECT_GE(peak, 0.8f * 0.8f - 1e-6f);
    EXPECT_LE(peak, 0.8f * 1.2f + 1e-6f);
}

TEST(SoundRecipe, LayersStartLateAndEndEarly) {
    // A 0.1 s layer from 0.3 s in a 1 s sound at 1000 Hz sounds in frames 300..399 only.
    const std::vector<float> s = SynthesizeSound(Parse("rate: 8000\nlength: 1\nlayers: [{type: tone, shape: "
                                                       "square, frequency: 40, start: 0.3, length: 0.1}]"),
                                                 0);
    const auto first = std::find_if(s.begin(), s.end(), [](float v) { return v != 0; }) - s.begin();
    const auto last = std::find_if(s.rbegin(), s.rend(), [](float v) { return v != 0; }) - s.rbegin();
    EXPECT_EQ(first, 2400);
    EXPECT_EQ(long(s.size()) - last, 3200);
}

}  // namespace
}  // namespace lk
