#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Kinds of asset as manifests and asset queries name them.
enum class AssetType { BINARY, FONT, IMAGE, MUSIC, SOUND, TEXT };

const char* toString(AssetType type);
// "TEXT" gives TEXT; any other text gives nothing.
std::optional<AssetType> assetTypeFromString(std::string_view name);

// Whether an asset of kind `actual` answers a query for `wanted`: no kind and BINARY take every
// asset, SOUND and MUSIC take each other, TEXT also takes BINARY files; otherwise kinds must match.
bool assetTypeMatches(std::optional<AssetType> wanted, AssetType actual);

}  // namespace platform
