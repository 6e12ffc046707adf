#include "engine/system/frontEnds/BitmapFrontEnd.h"

namespace flixel::system::frontEnds {

std::string BitmapFrontEnd::getUniqueKey(const std::string& baseKey) {
    return baseKey + std::to_string(_lastUniqueKeyIndex++);
}

}  // namespace flixel::system::frontEnds
