#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.h"

namespace lk {

/// A sound described as data (content/sounds/*.yaml, format in docs/audio.md): layers of tones and
/// noise, each shaped by an envelope and filters, summed into a mono clip. One recipe gives
/// `variants` takes that differ in their random draws, so repeated sounds (steps) never repeat.
struct SoundRecipe {
    struct Envelope {
        float attack = 0;
        float decay = 0;
        float sustain = 1;
        float release = 0;
        bool exponential = false;  // decay and release fall exponentially rather than linearly
    };
    struct Filter {
        enum class Type { Lowpass, Highpass, Bandpass };
        Type type = Type::Lowpass;
        float frequency = 1000;
        float to = 0;  // when above 0, the cutoff glides here over the layer
        float q = 0.7071f;
    };
    struct Resonator {
        float frequency = 440;
        float q = 10;
        float gain = 1;
    };
    struct Layer {
        enum class Kind { Tone, Noise };
        enum class Shape { Sine, Square, Saw, Triangle };
        Kind kind = Kind::Tone;
        Shape shape = Shape::Sine;
        float frequency = 440;
        float to = 0;           // when above 0, the pitch glides here over the layer
        float wobbleRate = 0;   // vibrato, Hz
        float wobbleDepth = 0;  // vibrato depth, fraction of the frequency
        float jitter = 0;       // random change of each cycle's length, fraction
        float gain = 1;
        float start = 0;   // seconds
        float length = 0;  // seconds; 0 lasts to the end of the sound
        Envelope envelope;
        std::vector<Filter> filters;        // in series
        std::vector<Resonator> resonators;  // in parallel, after the filters; none passes the sound
    };

    int rate = 44100;
    float length = 1;
    uint32_t seed = 1;
    int variants = 1;
    float varyPitch = 0;  // each variant scales every frequency by 1 ± up to this
    float varyGain = 0;   // and its level by 1 ± up to this
    float gain = 1;
    float peak = 0;       // when above 0, the result is scaled so its largest sample is this
    std::string caption;  // the caption key its clips carry ("" for none)
    std::vector<Layer> layers;
};

/// Parses a recipe; false with `error` as "file:line: message" (naming the valid keys for an
/// unknown one) when the text breaks a rule of the format.
bool ParseSoundRecipe(std::string_view text, const std::string& file, SoundRecipe& out, std::string& error);

/// Reads and parses a recipe file; false with `error` (naming `file`) when it cannot.
bool LoadSoundRecipe(const std::string& file, SoundRecipe& out, std::string& error);

/// Renders variant `variant` (0..variants-1) of a recipe as mono samples at its rate. The same
/// recipe and variant always give the same samples.
std::vector<float> SynthesizeSound(const SoundRecipe& recipe, int variant);

}  // namespace lk
