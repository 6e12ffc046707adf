#include "app/MarroEngineData.h"

#include "app/Main.h"
#include "engine/core/FlxG.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/util/FlxSave.h"
#include "input/KeyBinds.h"
#include "input/PlayerSettings.h"
#include "options/Options.h"
#include "platform/app/Lib.h"
#include "platform/display/Sprite.h"
#include "song/Conductor.h"

using platform::Dynamic;

namespace {

// The settings in the order they are filled; a key that holds null or nothing gets its default.
struct Default {
    const char* key;
    Dynamic value;
};

const Default kDefaultsBeforeCap[] = {
    {"newInput", true}, {"downscroll", false},   {"dfjk", false}, {"accuracyDisplay", true},
    {"offset", 0},      {"songPosition", false}, {"fps", false},
};
const Default kDefaultsAfterCap[] = {
    {"scrollSpeed", 1},     {"npsDisplay", false}, {"frames", 10},         {"accuracyMod", 1},
    {"watermark", true},    {"ghost", true},       {"distractions", true}, {"flashing", true},
    {"resetButton", false}, {"botplay", false},    {"cpuStrums", false},   {"strumline", false},
    {"customStrumLine", 0}, {"camzoom", true},     {"scoreScreen", true},  {"inputShow", false},
    {"optimize", false},
};

void fill(const Dynamic& data, const char* key, const Dynamic& value) {
    if (data.get(key).isNull()) data.set(key, value);
}

}  // namespace

void MarroEngineData::initSave() {
    const Dynamic& data = flixel::FlxG::save->data;
    if (!data.isRecord()) flixel::FlxG::save->data = Dynamic::record();

    for (const Default& d : kDefaultsBeforeCap) fill(data, d.key, d.value);
    // One step: without the flag the position gets its default too; with the flag the two
    // coordinates are left as they are, set or not.
    if (data.get("changedHit").isNull()) {
        data.set("changedHitX", -1);
        data.set("changedHitY", -1);
        data.set("changedHit", false);
    }
    fill(data, "fpsRain", false);
    fill(data, "fpsCap", 120);
    const double cap = data.get("fpsCap").floatOr(0);
    // The range the options entry stores in, so a cap set there survives a restart.
    if (!(cap >= FPSCapOption::kMin && cap <= FPSCapOption::kMax)) data.set("fpsCap", 120);
    for (const Default& d : kDefaultsAfterCap) fill(data, d.key, d.value);

    KeyBinds::gamepad = flixel::FlxG::gamepads && flixel::FlxG::gamepads->lastActive != nullptr;
    Conductor::recalculateTimings();
    if (PlayerSettings::player1 && PlayerSettings::player1->controls)
        PlayerSettings::player1->controls->loadKeyBinds();
    KeyBinds::keyCheck();

    std::shared_ptr<Main> main = Main::documentRoot();
    Main::watermarks = data.get("watermark").boolOr(false);
    if (main) {
        // The counter was shown or hidden from the engine's slot before the game's slot was
        // bound; the game's own setting applies from here.
        main->toggleFPS(data.get("fps").boolOr(false));
        main->setFPSCap(data.get("fpsCap").floatOr(0));
    }
}
