// Action sets from JSON and back: what imports exports as JSON that imports to the same sets.
#include <memory>
#include <string_view>

#include "engine/input/actions/FlxActionManager.h"
#include "engine/input/actions/FlxActionSet.h"
#include "platform/Dynamic.h"
#include "platform/Error.h"
#include "tools/fuzz/FuzzTarget.h"

using flixel::input::actions::FlxActionManager;
using flixel::input::actions::FlxActionSet;
using platform::Dynamic;

namespace {

// Each call builds a manager of its own, so sets imported by an earlier call cannot show up in
// this text. The export is taken before destroy().
std::string roundTrip(const Dynamic& data) {
    auto manager = std::make_shared<FlxActionManager>();
    manager->initFromJson(data);
    std::string out = manager->exportToJson();
    manager->destroy();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Dynamic value;
    try {
        value = Dynamic::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const platform::Error&) {
        // Input that is not JSON is no finding; the run just ends here.
        return 0;
    }
    const std::string exported = roundTrip(value);
    Dynamic again;
    try {
        again = Dynamic::parseJson(exported);
    } catch (const platform::Error& e) {
        fuzz::fail(std::string("exported action sets do not parse: ") + e.what() + "\n" + exported);
    }
    // Compares the first export with the second, not with the input, whose spacing need not
    // survive an import. After one trip the text has to stay the same.
    if (roundTrip(again) != exported) fuzz::fail("action sets exported twice differ:\n" + exported);

    // One set on its own, as a record read from a file.
    if (auto set = FlxActionSet::fromJson(value)) {
        // Reached only if the value yields a set. Its text has to parse, but it is not compared
        // with anything.
        const std::string text = set->toJson();
        try {
            Dynamic::parseJson(text);
        } catch (const platform::Error& e) {
            fuzz::fail(std::string("a set's JSON does not parse: ") + e.what() + "\n" + text);
        }
        set->destroy();
    }
    return 0;
}
