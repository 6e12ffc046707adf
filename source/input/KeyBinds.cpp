#include "input/KeyBinds.h"

#include "engine/core/FlxG.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/util/FlxSave.h"
#include "input/PlayerSettings.h"
#include "platform/Trace.h"

using flixel::input::gamepad::FlxGamepadInputID;
using flixel::input::keyboard::FlxKey;

bool KeyBinds::gamepad = false;

namespace {

struct Bind {
    const char* key;
    const char* fallback;
    const char* missing;  // trace line of a repair
};

constexpr Bind kKeys[] = {
    {"upBind", "W", "No UP"},
    {"downBind", "S", "No DOWN"},
    {"leftBind", "A", "No LEFT"},
    {"rightBind", "D", "No RIGHT"},
};
constexpr Bind kButtons[] = {
    {"gpupBind", "DPAD_UP", "No GUP"},
    {"gpdownBind", "DPAD_DOWN", "No GDOWN"},
    {"gpleftBind", "DPAD_LEFT", "No GLEFT"},
    {"gprightBind", "DPAD_RIGHT", "No GRIGHT"},
};
constexpr Bind kKill = {"killBind", "R", "No KILL"};

// The slot's record; a slot that could not be bound still gets one, so binds work for this run.
const platform::Dynamic& data() {
    auto& save = flixel::FlxG::save;
    if (!save) save = std::make_shared<flixel::util::FlxSave>();
    if (!save->data.isRecord()) save->data = platform::Dynamic::record();
    return save->data;
}

bool missing(const char* key) {
    return data().get(key).isNull();
}

void repair(const Bind& bind) {
    data().set(bind.key, bind.fallback);
    TRACE(bind.missing);
}

}  // namespace

std::string KeyBinds::savedText(const char* saveKey) {
    const auto& value = data().get(saveKey);
    return value.isNull() ? std::string() : value.toString();
}

void KeyBinds::resetBinds() {
    for (const auto& bind : kKeys) data().set(bind.key, bind.fallback);
    data().set(kKill.key, kKill.fallback);
    for (const auto& bind : kButtons) data().set(bind.key, bind.fallback);
    if (PlayerSettings::player1) PlayerSettings::player1->controls->loadKeyBinds();
}

void KeyBinds::keyCheck() {
    // A name that is no key or button would bind the code -1, which fires whenever nothing is
    // held, so such a bind is repaired like a missing one.
    for (const auto& bind : kKeys) {
        if (missing(bind.key)) repair(bind);
        if (savedText(bind.key).find("NUMPAD") != std::string::npos) data().set(bind.key, bind.fallback);
        if (FlxKey::fromString(savedText(bind.key)) == FlxKey::NONE) repair(bind);
    }
    for (const auto& bind : kButtons) {
        if (missing(bind.key) ||
            FlxGamepadInputID::fromString(savedText(bind.key)) == FlxGamepadInputID::NONE)
            repair(bind);
    }
    if (missing(kKill.key) || FlxKey::fromString(savedText(kKill.key)) == FlxKey::NONE) repair(kKill);
    TRACE(savedText("leftBind") + "-" + savedText("downBind") + "-" + savedText("upBind") + "-" +
          savedText("rightBind"));
}
