/*
 * Converts asset kinds to and from their manifest names through one table, and decides which kinds
 * answer a query for another.
 */
#include "platform/assets/AssetType.h"

#include <array>
#include <utility>

namespace platform {

namespace {
constexpr std::array<std::pair<AssetType, const char*>, 6> kNames{{
    {AssetType::BINARY, "BINARY"},
    {AssetType::FONT, "FONT"},
    {AssetType::IMAGE, "IMAGE"},
    {AssetType::MUSIC, "MUSIC"},
    {AssetType::SOUND, "SOUND"},
    {AssetType::TEXT, "TEXT"},
}};
}  // namespace

const char* toString(AssetType type) {
    for (const auto& [t, name] : kNames)
        if (t == type) return name;
    // Reached only for a value outside the table, such as one cast from an integer.
    return "BINARY";
}

std::optional<AssetType> assetTypeFromString(std::string_view name) {
    for (const auto& [t, n] : kNames)
        if (name == n) return t;
    return std::nullopt;
}

bool assetTypeMatches(std::optional<AssetType> wanted, AssetType actual) {
    if (!wanted || *wanted == AssetType::BINARY || *wanted == actual) return true;
    const auto audio = [](AssetType t) { return t == AssetType::SOUND || t == AssetType::MUSIC; };
    if (audio(*wanted) && audio(actual)) return true;
    // Files with an unlisted extension are BINARY, so a text query still accepts them; an IMAGE or
    // FONT query does not.
    return *wanted == AssetType::TEXT && actual == AssetType::BINARY;
}

}  // namespace platform
