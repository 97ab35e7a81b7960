#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/sound_recipe.h"

namespace lk {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Exponential curves fall by this factor (-60 dB) over their segment.
const float kExpFall = std::log(1000.0f);

// splitmix64: small, fast and the same on every platform, so a recipe always sounds the same.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    float Signed() { return float(double(Next() >> 11) * 0x1.0p-53 * 2.0 - 1.0); }  // -1..1

private:
    uint64_t state_;
};

uint64_t MixSeed(uint64_t seed, uint64_t variant, uint64_t stream) {
    return Rng(seed * 0x100000001b3ull ^ variant * 0x9e3779b97f4a7c15ull ^ stream).Next();
}

// A second-order filter from the Audio EQ Cookbook (R. Bristow-Johnson).
class Biquad {
public:
    void Set(SoundRecipe::Filter::Type type, double frequency, double q, double rate) {
        const double w = kTwoPi * std::min(frequency, 0.45 * rate) / rate;
        const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
        double b0, b1, b2;
        switch (type) {
            case SoundRecipe::Filter::Type::Lowpass:
                b0 = b2 = (1 - c) / 2, b1 = 1 - c;
                break;
            case SoundRecipe::Filter::Type::Highpass:
                b0 = b2 = (1 + c) / 2, b1 = -(1 + c);
                break;
            default:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;  // band-pass with 0 dB at its centre
        }
        const double a0 = 1 + alpha;
        b0_ = float(b0 / a0), b1_ = float(b1 / a0), b2_ = float(b2 / a0);
        a1_ = float(-2 * c / a0), a2_ = float((1 - alpha) / a0);
    }
    float Process(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// f0 at the start of a span, f1 at its end, moving exponentially (as pitch is heard); f1 = 0 holds f0.
double Glide(double f0, double f1, double fraction) {
    return f1 > 0 ? f0 * std::pow(f1 / f0, fraction) : f0;
}

float EnvelopeAt(const SoundRecipe::Envelope& e, float t, float length) {
    float level = e.sustain;
    if (t < e.attack) {
        level = t / e.attack;
    } else if (t < e.attack + e.decay) {
        const float x = (t - e.attack) / e.decay;
        level = e.sustain + (1 - e.sustain) * (e.exponential ? std::exp(-kExpFall * x) : 1 - x);
    }
    const float releaseStart = length - e.release;
    if (e.release > 0 && t > releaseStart) {
        const float x = (t - releaseStart) / e.release;
        level *= e.exponential ? std::exp(-kExpFall * x) : 1 - x;
    }
    return level;
}

// One cycle of a sine, read with linear interpolation: within 3e-7 of std::sin ((2π/4096)² / 8),
// far below a 16-bit sample's step, at a fraction of its cost per sample.
class SineTable {
public:
    SineTable() {
        for (int i = 0; i <= kPoints; ++i)
            values_[size_t(i)] = float(std::sin(kTwoPi * i / kPoints));
    }
    // sin(2π · cycles), for any number of cycles.
    float operator()(double cycles) const {
        const double x = (cycles - std::floor(cycles)) * kPoints;
        const int i = std::min(int(x), kPoints - 1);
        const float t = float(x - i);
        return values_[size_t(i)] + (values_[size_t(i) + 1] - values_[size_t(i)]) * t;
    }

private:
    static constexpr int kPoints = 4096;
    std::array<float, kPoints + 1> values_{};
};

const SineTable kSine;

float Wave(SoundRecipe::Layer::Shape shape, double phase) {
    switch (shape) {
        case SoundRecipe::Layer::Shape::Sine:
            return kSine(phase);
        case SoundRecipe::Layer::Shape::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case SoundRecipe::Layer::Shape::Saw:
            return float(2 * phase - 1);
        default:
            return float(1 - 4 * std::abs(phase - 0.5));  // triangle
    }
}

// The layer's raw signal: a tone (with glide, wobble and jitter) or white noise.
void Generate(const SoundRecipe::Layer& layer, double pitchScale, double rate, Rng& rng,
              std::span<float> out) {
    if (layer.kind == SoundRecipe::Layer::Kind::Noise) {
        for (float& s : out)
            s = rng.Signed();
        return;
    }
    double phase = 0, cycle = 1;
    const double n = double(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = Wave(layer.shape, phase);
        const double t = double(i) / rate;
        // Most tones have no vibrato; its sine would be half the cost of the layer.
        const double wobble =
            layer.wobbleDepth != 0 ? 1 + layer.wobbleDepth * kSine(layer.wobbleRate * t) : 1.0;
        phase += Glide(layer.frequency, layer.to, double(i) / n) * pitchScale * wobble * cycle / rate;
        if (phase >= 1) {
            phase -= std::floor(phase);
            cycle = 1 + layer.jitter * rng.Signed();
        }
    }
}

// Series filters (their cutoffs gliding, updated every few samples), then the resonator bank.
void Shape(const SoundRecipe::Layer& layer, double pitchScale, double rate, std::span<float> signal) {
    constexpr size_t kUpdate = 32;
    const double n = double(signal.size());
    for (const SoundRecipe::Filter& spec : layer.filters) {
        Biquad filter;
        for (size_t i = 0; i < signal.size(); ++i) {
            if (i % kUpdate == 0)
                filter.Set(spec.type, Glide(spec.frequency, spec.to, i / n) * pitchScale, spec.q, rate);
            signal[i] = filter.Process(signal[i]);
        }
    }
    if (layer.resonators.empty())
        return;
    std::vector<Biquad> bank(layer.resonators.size());
    for (size_t r = 0; r < bank.size(); ++r)
        bank[r].Set(SoundRecipe::Filter::Type::Bandpass, layer.resonators[r].frequency * pitchScale,
                    layer.resonators[r].q, rate);
    for (float& s : signal) {
        float sum = 0;
        for (size_t r = 0; r < bank.size(); ++r)
            sum += bank[r].Process(s) * layer.resonators[r].gain;
        s = sum;
    }
}

}  // namespace

std::vector<float> SynthesizeSound(const SoundRecipe& recipe, int variant) {
    const double rate = recipe.rate;
    std::vector<float> out(size_t(std::lround(recipe.length * rate)), 0.0f);
    Rng variation(MixSeed(recipe.seed, uint64_t(variant), 0xffff));
    const double pitchScale = 1 + recipe.varyPitch * variation.Signed();
    const float gain = recipe.gain * (1 + recipe.varyGain * variation.Signed());

    std::vector<float> signal;
    for (size_t l = 0; l < recipe.layers.size(); ++l) {
        const SoundRecipe::Layer& layer = recipe.layers[l];
        const size_t first = std::min(out.size(), size_t(std::lround(layer.start * rate)));
        const float seconds = layer.length > 0 ? layer.length : recipe.length - layer.start;
        const size_t count =
            std::min(out.size() - first, size_t(std::lround(std::max(seconds, 0.0f) * rate)));
        signal.assign(count, 0.0f);
        Rng rng(MixSeed(recipe.seed, uint64_t(variant), l));
        Generate(layer, pitchScale, rate, rng, signal);
        // The envelope shapes the excitation, so resonators ring on after a short burst.
        for (size_t i = 0; i < count; ++i)
            signal[i] *= EnvelopeAt(layer.envelope, float(double(i) / rate), seconds);
        Shape(layer, pitchScale, rate, signal);
        for (size_t i = 0; i < count; ++i)
            out[first + i] += signal[i] * layer.gain;
    }

    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::abs(s));
    const float scale = recipe.peak > 0 && peak > 0 ? recipe.peak / peak * gain : gain;
    for (float& s : out)
        s = std::clamp(s * scale, -1.0f, 1.0f);
    return out;
}

}  // namespace lk
