#pragma once
// The advertising account's values: settings of the build, kept in content/ads/settings.yaml
// and never in code. The key goes to the log only in masked form (MaskSecret).
#include <string>
#include <string_view>

#include "engine/ads/types.h"
#include "engine/core/scene_file.h"

namespace lk {

struct AdSettings {
    std::string sdkKey;                // 86 characters: letters, digits, '-' and '_'
    std::string interstitialAdUnitId;  // each unit: 16 lower-case hexadecimal digits,
    std::string rewardedAdUnitId;      // and the three differ
    std::string bannerAdUnitId;

    const std::string& AdUnitId(AdFormat format) const;
};

/// Reads and checks a settings file; on failure `error` names the file, the line and the rule.
bool LoadAdSettings(const std::string& path, AdSettings& out, ContentError& error);

/// A secret as the log may show it: its first four characters and its length.
std::string MaskSecret(std::string_view secret);

}  // namespace lk
