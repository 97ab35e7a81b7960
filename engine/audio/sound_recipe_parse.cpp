/*
 * Turns the YAML of a sound recipe into a SoundRecipe. Both entry points reset the result, hand
 * the document to ReadRecipe and copy out the reader's error. ReadRecipe takes the top-level
 * values first, then goes through ListOf to ReadLayer, which does the same for envelopes, filters
 * and resonators. The checks are chained so that the first failure stops the reading, which can
 * leave the result partly filled.
 */
#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "engine/core/content_reader.h"

#include "engine/audio/sound_recipe.h"

namespace lk {
namespace {

// An optional word out of `names`, stored as its index.
template <class E>
bool Choice(ContentReader& r, const YAML::Node& map, const char* key, E& value,
            std::initializer_list<std::string_view> names) {
    // The index is cast straight to and from E, so `names` must follow the order of the
    // enumerators: "highpass" is index 1, as is Filter::Type::Highpass. A missing map, such as a
    // layer without an envelope, succeeds and keeps the current value.
    int index = static_cast<int>(value);
    if (map.IsDefined() && map.IsMap() && !r.ReadChoice(map, key, names, index))
        return false;
    value = static_cast<E>(index);
    return true;
}

// An optional single word (letters, digits, '.', '_' or '-'), such as a caption key.
bool Word(ContentReader& r, const YAML::Node& map, const char* key, std::string& value) {
    std::string word = value;
    if (!r.Read(map, key, word))
        return false;
    // The cast is needed because std::isalnum is undefined for negative values, which a plain char
    // can hold for bytes outside ASCII.
    const bool isWord = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
    // A word equal to the current value passes unchecked; this lets the empty default caption
    // through, although an empty word is otherwise refused.
    if (word != value && !isWord)
        return r.Fail(map[key],
                      std::string("'") + key + "' must be one word (letters, digits, '.', '_', '-')");
    value = std::move(word);
    return true;
}

// An optional list of maps, each read by `readOne`.
template <class T, class Fn>
bool ListOf(ContentReader& r, const YAML::Node& map, const char* key, std::vector<T>& out, Fn readOne) {
    const YAML::Node node = map[key];
    if (!node.IsDefined())
        return true;
    if (!node.IsSequence())
        return r.Fail(node, std::string("'") + key + "' must be a list");
    for (const YAML::Node& item : node) {
        if (!item.IsMap())
            return r.Fail(item, std::string("each of '") + key + "' must be a map");
        // The element is appended before it is read, so it starts from its struct's defaults, and
        // one that fails stays in the list.
        if (!readOne(item, out.emplace_back()))
            return false;
    }
    return true;
}

constexpr double kMaxFrequency = 20000;
constexpr double kMaxSeconds = 120;

bool ReadEnvelope(ContentReader& r, const YAML::Node& n, SoundRecipe::Envelope& e) {
    // "linear" is index 0 and "exponential" index 1, so the cast back to bool gives the flag
    // directly.
    bool exponential = e.exponential;
    const bool ok =
        r.Keys(n, "envelope", {"attack", "decay", "sustain", "release", "curve"}) &&
        r.Number(n, "attack", e.attack, 0, kMaxSeconds) && r.Number(n, "decay", e.decay, 0, kMaxSeconds) &&
        r.Number(n, "sustain", e.sustain, 0, 1) && r.Number(n, "release", e.release, 0, kMaxSeconds) &&
        Choice(r, n, "curve", exponential, {"linear", "exponential"});
    e.exponential = exponential;
    return ok;
}

// The type must be written out, although the struct has a default. The lower bounds matter to the
// synthesizer: Glide divides by the start frequency and Biquad::Set by q, so neither may reach 0.
bool ReadFilter(ContentReader& r, const YAML::Node& n, SoundRecipe::Filter& f) {
    if (!n["type"].IsDefined())
        return r.Fail(n, "a filter needs a 'type' (lowpass, highpass, bandpass)");
    return r.Keys(n, "filter", {"type", "frequency", "to", "q"}) &&
           Choice(r, n, "type", f.type, {"lowpass", "highpass", "bandpass"}) &&
           r.Number(n, "frequency", f.frequency, 10, kMaxFrequency) &&
           r.Number(n, "to", f.to, 10, kMaxFrequency) && r.Number(n, "q", f.q, 0.1, 100);
}

bool ReadResonator(ContentReader& r, const YAML::Node& n, SoundRecipe::Resonator& res) {
    return r.Keys(n, "resonator", {"frequency", "q", "gain"}) &&
           r.Number(n, "frequency", res.frequency, 10, kMaxFrequency) && r.Number(n, "q", res.q, 0.5, 500) &&
           r.Number(n, "gain", res.gain, 0, 16);
}

// The nested wobble map fills two flat fields of the layer. Capping its depth at 0.9 keeps the
// vibrato factor at 1 - 0.9 = 0.1 or more, so the phase keeps moving forward; the cap on jitter
// does the same for the cycle factor.
bool ReadLayer(ContentReader& r, const YAML::Node& n, SoundRecipe::Layer& l) {
    const YAML::Node wobble = n["wobble"];
    return r.Keys(n, "layer",
                  {"type", "shape", "frequency", "to", "wobble", "jitter", "gain", "start", "length",
                   "envelope", "filters", "resonators"}) &&
           Choice(r, n, "type", l.kind, {"tone", "noise"}) &&
           Choice(r, n, "shape", l.shape, {"sine", "square", "saw", "triangle"}) &&
           r.Number(n, "frequency", l.frequency, 0.01, kMaxFrequency) &&
           r.Number(n, "to", l.to, 0.01, kMaxFrequency) && r.Keys(wobble, "wobble", {"rate", "depth"}) &&
           r.Number(wobble, "rate", l.wobbleRate, 0, 100) &&
           r.Number(wobble, "depth", l.wobbleDepth, 0, 0.9) && r.Number(n, "jitter", l.jitter, 0, 0.9) &&
           r.Number(n, "gain", l.gain, 0, 16) && r.Number(n, "start", l.start, 0, kMaxSeconds) &&
           r.Number(n, "length", l.length, 0, kMaxSeconds) && ReadEnvelope(r, n["envelope"], l.envelope) &&
           ListOf(r, n, "filters", l.filters,
                  [&](const YAML::Node& f, auto& out) { return ReadFilter(r, f, out); }) &&
           ListOf(r, n, "resonators", l.resonators,
                  [&](const YAML::Node& f, auto& out) { return ReadResonator(r, f, out); });
}

bool ReadRecipe(ContentReader& r, const YAML::Node& doc, SoundRecipe& out) {
    if (!doc.IsMap())
        return r.Fail(doc, "a sound recipe is a map (rate, length, layers...)");
    const YAML::Node vary = doc["vary"];
    // These ranges bound the work of a render: 192000 Hz for 120 seconds is 23,040,000 samples per
    // variant, while 8000 Hz for 0.001 seconds still gives 8.
    if (!(r.Keys(doc, "a sound recipe",
                 {"rate", "length", "seed", "variants", "vary", "gain", "peak", "caption", "layers"}) &&
          r.Number(doc, "rate", out.rate, 8000, 192000) &&
          r.Number(doc, "length", out.length, 0.001, kMaxSeconds) &&
          r.Number(doc, "seed", out.seed, 0, 2147483647.0) &&
          r.Number(doc, "variants", out.variants, 1, 64) && r.Keys(vary, "vary", {"pitch", "gain"}) &&
          r.Number(vary, "pitch", out.varyPitch, 0, 0.9) && r.Number(vary, "gain", out.varyGain, 0, 0.9) &&
          r.Number(doc, "gain", out.gain, 0, 16) && r.Number(doc, "peak", out.peak, 0, 1) &&
          Word(r, doc, "caption", out.caption)))
        return false;
    // ListOf accepts an absent key, so a missing list is caught here and reported against the
    // document; an empty one is reported against its own node below.
    if (!doc["layers"].IsDefined())
        return r.Fail(doc, "a sound recipe needs 'layers'");
    if (!ListOf(r, doc, "layers", out.layers,
                [&](const YAML::Node& n, auto& l) { return ReadLayer(r, n, l); }))
        return false;
    if (out.layers.empty())
        return r.Fail(doc["layers"], "'layers' is empty");
    return true;
}

}  // namespace

bool ParseSoundRecipe(std::string_view text, const std::string& file, SoundRecipe& out, std::string& error) {
    // ListOf appends, so without this reset a reused `out` would keep the layers of its previous
    // recipe.
    out = SoundRecipe{};
    ContentReader reader(file);
    YAML::Node doc;
    const bool read = reader.Parse(text, doc) && ReadRecipe(reader, doc, out);
    error = reader.Error();
    return read;
}

// Differs from ParseSoundRecipe only in that the reader opens the file itself; if that fails,
// ReadRecipe is skipped and `out` holds the defaults.
bool LoadSoundRecipe(const std::string& file, SoundRecipe& out, std::string& error) {
    out = SoundRecipe{};
    ContentReader reader(file);
    YAML::Node doc;
    const bool read = reader.Open(doc) && ReadRecipe(reader, doc, out);
    error = reader.Error();
    return read;
}

}  // namespace lk
