#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include <initializer_list>
#include <limits>
#include <sstream>
#include "engine/core/content_file.h"

#include "engine/audio/sound_recipe.h"

namespace lk {
namespace {

// Reads a recipe document, keeping the first error as "file:line: message". Every read goes
// through const nodes, since indexing a non-const yaml-cpp node inserts the key.
class RecipeReader {
public:
    RecipeReader(const std::string& file, std::string& error) : file_(file), error_(error) {}

    bool Fail(const YAML::Node& at, const std::string& message) {
        if (error_.empty())
            error_ = file_ + ":" + std::to_string(at.Mark().line + 1) + ": " + message;
        return false;
    }

    // A map (or nothing) whose keys are all among `keys`.
    bool Keys(const YAML::Node& map, std::string_view what, std::initializer_list<std::string_view> keys) {
        if (!map.IsDefined() || map.IsNull())
            return true;
        if (!map.IsMap())
            return Fail(map, std::string(what) + " must be a map");
        for (auto it = map.begin(); it != map.end(); ++it) {
            const std::string key = it->first.as<std::string>();
            bool known = false;
            for (std::string_view k : keys)
                known = known || k == key;
            if (known)
                continue;
            std::string valid;
            for (std::string_view k : keys)
                valid += (valid.empty() ? "" : ", ") + std::string(k);
            return Fail(it->first,
                        "unknown key '" + key + "' in " + std::string(what) + " (valid: " + valid + ")");
        }
        return true;
    }

    // An optional number within [min, max]; `value` keeps its default when the key is absent.
    template <class T>
    bool Number(const YAML::Node& map, const char* key, T& value, double min, double max) {
        const YAML::Node node = Get(map, key);
        if (!node.IsDefined())
            return true;
        double v = 0;
        try {
            v = node.as<double>();
        } catch (const YAML::Exception&) {
            return Fail(node, std::string("'") + key + "' must be a number");
        }
        if (!(v >= min && v <= max))
            return Fail(node, std::string("'") + key + "' must lie in " + Text(min) + ".." + Text(max) +
                                  ", not " + node.as<std::string>());
        if constexpr (std::numeric_limits<T>::is_integer) {
            if (v != double(T(v)))
                return Fail(node, std::string("'") + key + "' must be a whole number");
        }
        value = T(v);
        return true;
    }

    // An optional word out of `names`, stored as its index.
    template <class E>
    bool Choice(const YAML::Node& map, const char* key, E& value,
                std::initializer_list<std::string_view> names) {
        const YAML::Node node = Get(map, key);
        if (!node.IsDefined())
            return true;
        const std::string word = node.IsScalar() ? node.as<std::string>() : std::string();
        int index = 0;
        std::string valid;
        for (std::string_view name : names) {
            if (name == word) {
                value = E(index);
                return true;
            }
            valid += (valid.empty() ? "" : ", ") + std::string(name);
            ++index;
        }
        return Fail(node, std::string("'") + key + "' must be one of " + valid);
    }

    // An optional single word (letters, digits, '.', '_' or '-'), such as a caption key.
    bool Word(const YAML::Node& map, const char* key, std::string& value) {
        const YAML::Node node = Get(map, key);
        if (!node.IsDefined())
            return true;
        const std::string word = node.IsScalar() ? node.as<std::string>() : std::string();
        const bool isWord = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
        });
        if (!isWord)
            return Fail(node, std::string("'") + key + "' must be one word (letters, digits, '.', '_', '-')");
        value = word;
        return true;
    }

    // An optional list of maps, each read by `readOne`.
    template <class T, class Fn>
    bool List(const YAML::Node& map, const char* key, std::vector<T>& out, Fn readOne) {
        const YAML::Node node = Get(map, key);
        if (!node.IsDefined())
            return true;
        if (!node.IsSequence())
            return Fail(node, std::string("'") + key + "' must be a list");
        for (size_t i = 0; i < node.size(); ++i) {
            const YAML::Node item = node[i];
            if (!item.IsMap())
                return Fail(item, std::string("each of '") + key + "' must be a map");
            if (!readOne(item, out.emplace_back()))
                return false;
        }
        return true;
    }

private:
    // The value under `key`, or an undefined node when `map` is absent (a zombie node from a
    // missing key throws on lookup) or is no map (Keys reports that).
    static YAML::Node Get(const YAML::Node& map, const char* key) {
        return map.IsDefined() && map.IsMap() ? map[key] : YAML::Node(YAML::NodeType::Undefined);
    }

    static std::string Text(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.')
            s.pop_back();
        return s;
    }

    const std::string& file_;
    std::string& error_;
};

constexpr double kMaxFrequency = 20000;
constexpr double kMaxSeconds = 120;

bool ReadEnvelope(RecipeReader& r, const YAML::Node& n, SoundRecipe::Envelope& e) {
    bool exponential = e.exponential;
    const bool ok =
        r.Keys(n, "envelope", {"attack", "decay", "sustain", "release", "curve"}) &&
        r.Number(n, "attack", e.attack, 0, kMaxSeconds) && r.Number(n, "decay", e.decay, 0, kMaxSeconds) &&
        r.Number(n, "sustain", e.sustain, 0, 1) && r.Number(n, "release", e.release, 0, kMaxSeconds) &&
        r.Choice(n, "curve", exponential, {"linear", "exponential"});
    e.exponential = exponential;
    return ok;
}

bool ReadFilter(RecipeReader& r, const YAML::Node& n, SoundRecipe::Filter& f) {
    if (!n["type"].IsDefined())
        return r.Fail(n, "a filter needs a 'type' (lowpass, highpass, bandpass)");
    return r.Keys(n, "filter", {"type", "frequency", "to", "q"}) &&
           r.Choice(n, "type", f.type, {"lowpass", "highpass", "bandpass"}) &&
           r.Number(n, "frequency", f.frequency, 10, kMaxFrequency) &&
           r.Number(n, "to", f.to, 10, kMaxFrequency) && r.Number(n, "q", f.q, 0.1, 100);
}

bool ReadResonator(RecipeReader& r, const YAML::Node& n, SoundRecipe::Resonator& res) {
    return r.Keys(n, "resonator", {"frequency", "q", "gain"}) &&
           r.Number(n, "frequency", res.frequency, 10, kMaxFrequency) && r.Number(n, "q", res.q, 0.5, 500) &&
           r.Number(n, "gain", res.gain, 0, 16);
}

bool ReadLayer(RecipeReader& r, const YAML::Node& n, SoundRecipe::Layer& l) {
    const YAML::Node wobble = n["wobble"];
    return r.Keys(n, "layer",
                  {"type", "shape", "frequency", "to", "wobble", "jitter", "gain", "start", "length",
                   "envelope", "filters", "resonators"}) &&
           r.Choice(n, "type", l.kind, {"tone", "noise"}) &&
           r.Choice(n, "shape", l.shape, {"sine", "square", "saw", "triangle"}) &&
           r.Number(n, "frequency", l.frequency, 0.01, kMaxFrequency) &&
           r.Number(n, "to", l.to, 0.01, kMaxFrequency) && r.Keys(wobble, "wobble", {"rate", "depth"}) &&
           r.Number(wobble, "rate", l.wobbleRate, 0, 100) &&
           r.Number(wobble, "depth", l.wobbleDepth, 0, 0.9) && r.Number(n, "jitter", l.jitter, 0, 0.9) &&
           r.Number(n, "gain", l.gain, 0, 16) && r.Number(n, "start", l.start, 0, kMaxSeconds) &&
           r.Number(n, "length", l.length, 0, kMaxSeconds) && ReadEnvelope(r, n["envelope"], l.envelope) &&
           r.List(n, "filters", l.filters,
                  [&](const YAML::Node& f, auto& out) { return ReadFilter(r, f, out); }) &&
           r.List(n, "resonators", l.resonators,
                  [&](const YAML::Node& f, auto& out) { return ReadResonator(r, f, out); });
}

bool ReadRecipe(RecipeReader& r, const YAML::Node& doc, SoundRecipe& out) {
    if (!doc.IsMap())
        return r.Fail(doc, "a sound recipe is a map (rate, length, layers...)");
    const YAML::Node vary = doc["vary"];
    if (!(r.Keys(doc, "a sound recipe",
                 {"rate", "length", "seed", "variants", "vary", "gain", "peak", "caption", "layers"}) &&
          r.Number(doc, "rate", out.rate, 8000, 192000) &&
          r.Number(doc, "length", out.length, 0.001, kMaxSeconds) &&
          r.Number(doc, "seed", out.seed, 0, 2147483647.0) &&
          r.Number(doc, "variants", out.variants, 1, 64) && r.Keys(vary, "vary", {"pitch", "gain"}) &&
          r.Number(vary, "pitch", out.varyPitch, 0, 0.9) && r.Number(vary, "gain", out.varyGain, 0, 0.9) &&
          r.Number(doc, "gain", out.gain, 0, 16) && r.Number(doc, "peak", out.peak, 0, 1) &&
          r.Word(doc, "caption", out.caption)))
        return false;
    if (!doc["layers"].IsDefined())
        return r.Fail(doc, "a sound recipe needs 'layers'");
    if (!r.List(doc, "layers", out.layers, [&](const YAML::Node& n, auto& l) { return ReadLayer(r, n, l); }))
        return false;
    if (out.layers.empty())
        return r.Fail(doc["layers"], "'layers' is empty");
    return true;
}

}  // namespace

bool ParseSoundRecipe(std::string_view text, const std::string& file, SoundRecipe& out, std::string& error) {
    error.clear();
    out = SoundRecipe{};
    RecipeReader reader(file, error);
    try {
        const YAML::Node doc = YAML::Load(std::string(text));
        return ReadRecipe(reader, doc, out);
    } catch (const YAML::Exception& e) {
        error = file + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
        return false;
    }
}

bool LoadSoundRecipe(const std::string& file, SoundRecipe& out, std::string& error) {
    if (std::string problem = ContentFileProblem(file); !problem.empty()) {
        error = file + ": " + problem;
        return false;
    }
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot open the file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseSoundRecipe(text.str(), file, out, error);
}

}  // namespace lk
