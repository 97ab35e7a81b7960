/*
 * Loads the advertising identifiers from YAML and prepares secrets for the log. Each value passes
 * through ReadChecked, which tests its exact length and its characters; the rule that spans
 * several values is tested once the whole mapping is read. A broken rule is thrown as a
 * YamlValueError carrying a line number, and the caller's settings change only on success.
 */
#include "engine/ads/settings.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <array>

#include "engine/ads/yaml_reader.h"

namespace lk {

namespace {

constexpr size_t kSdkKeyLength = 86;
constexpr size_t kAdUnitIdLength = 16;
constexpr const char* kKeyRule = "86 letters, digits, '-' or '_'";
constexpr const char* kUnitRule = "16 lower-case hexadecimal digits";

// Plain range tests give the same answer in every locale.
bool IsKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}
bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// The value, or a value error at its line. The message never repeats the value: it may be a secret.
std::string ReadChecked(const YAML::Node& v, size_t length, bool (*allowed)(char), const char* rule) {
    std::string s = ads::ReadString(v);
    if (s.size() != length || !std::all_of(s.begin(), s.end(), allowed))
        throw ads::YamlValueError{v.Mark().line + 1, std::string("expected ") + rule};
    return s;
}

}  // namespace

const std::string& AdSettings::AdUnitId(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial:
            return interstitialAdUnitId;
        case AdFormat::Rewarded:
            return rewardedAdUnitId;
        case AdFormat::Banner:
            return bannerAdUnitId;
    }
    // Reached only by a value that none of the cases names.
    return interstitialAdUnitId;
}

bool LoadAdSettings(const std::string& path, AdSettings& out, ContentError& error) {
    AdSettings s;
    // Makes the reader for one unit field. The inner function refers to the member of s passed in,
    // so it stays valid after this one has returned.
    const auto unit = [](std::string& field) {
        return
            [&field](const YAML::Node& v) { field = ReadChecked(v, kAdUnitIdLength, IsLowerHex, kUnitRule); };
    };
    const bool ok = ads::ReadYamlFile(
        path,
        [&](const YAML::Node& root) {
            const std::array<ads::YamlKey, 4> keys{{
                {"sdkKey",
                 [&](const YAML::Node& v) {
                     s.sdkKey = ReadChecked(v, kSdkKeyLength, IsKeyCharacter, kKeyRule);
                 },
                 true},
                {"interstitialAdUnitId", unit(s.interstitialAdUnitId), true},
                {"rewardedAdUnitId", unit(s.rewardedAdUnitId), true},
                {"bannerAdUnitId", unit(s.bannerAdUnitId), true},
            }};
            ads::ReadMapping(root, keys);
            // This has to follow ReadMapping, which fills the fields. No single value is at fault,
            // so the error gives the line of the root mapping.
            if (s.interstitialAdUnitId == s.rewardedAdUnitId || s.interstitialAdUnitId == s.bannerAdUnitId ||
                s.rewardedAdUnitId == s.bannerAdUnitId)
                throw ads::YamlValueError{root.Mark().line + 1, "the three ad-unit identifiers must differ"};
        },
        error);
    // On failure out keeps its old values; for AdSdk::Settings those are the empty ones.
    if (ok)
        out = s;
    return ok;
}

std::string MaskSecret(std::string_view secret) {
    // A key of 86 characters gives its first four and "... (86 characters)". At 8 characters none
    // are shown; 9 is the shortest length that shows any.
    constexpr size_t kShown = 4;
    // Short values would be given away by their first characters.
    const std::string_view shown = secret.size() > 2 * kShown ? secret.substr(0, kShown) : std::string_view();
    return std::string(shown) + "... (" + std::to_string(secret.size()) + " characters)";
}

}  // namespace lk
