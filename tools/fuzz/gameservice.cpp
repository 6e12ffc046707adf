// The game-service client's answer reader: any text gives a map whose keys and values hold no
// line breaks, tabs or double quotes, and reading never fails.
#include <string>

#include "engine/addons/api/FlxGameJolt.h"
#include "tools/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto answer = flixel::addons::api::FlxGameJolt::parseData(text);
    for (const auto& [key, value] : answer) {
        if ((key + value).find_first_of("\r\n\t\"") != std::string::npos)
            fuzz::fail("a line break, tab or quote kept in \"" + key + "\"");
        if (key.find(':') != std::string::npos) fuzz::fail("a colon kept in the key " + key);
    }
    return 0;
}
