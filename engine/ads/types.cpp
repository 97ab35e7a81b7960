/*
 * Translates error codes to names and back from a single table, so both directions and the list of
 * names agree.
 */
#include "engine/ads/types.h"

#include <array>
#include <utility>

namespace lk {

namespace {

// A new code needs a row here and a larger array size; without a row it is reported as
// "Unspecified" and cannot be found by name.
constexpr std::array<std::pair<AdErrorCode, std::string_view>, 8> kCodeNames{{
    {AdErrorCode::Unspecified, "Unspecified"},
    {AdErrorCode::NoFill, "NoFill"},
    {AdErrorCode::NetworkError, "NetworkError"},
    {AdErrorCode::NetworkTimeout, "NetworkTimeout"},
    {AdErrorCode::InvalidSdkKey, "InvalidSdkKey"},
    {AdErrorCode::NotInitialized, "NotInitialized"},
    {AdErrorCode::AdNotReady, "AdNotReady"},
    {AdErrorCode::AlreadyShowing, "AlreadyShowing"},
}};

}  // namespace

std::string_view AdErrorCodeName(AdErrorCode code) {
    for (const auto& [c, name] : kCodeNames)
        if (c == code)
            return name;
    return "Unspecified";
}

// The match is exact, including case, and out is left alone when nothing matches.
bool FindAdErrorCode(std::string_view name, AdErrorCode& out) {
    for (const auto& [c, n] : kCodeNames)
        if (n == name) {
            out = c;
            return true;
        }
    return false;
}

std::string AdErrorCodeNames() {
    std::string names;
    for (const auto& [c, name] : kCodeNames)
        names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

}  // namespace lk
