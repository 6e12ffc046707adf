// A save slot's file (the store's text) as the game reads it at start-up: the settings' defaults
// filled in, then every entry of the options screen shown and stepped both ways. The timing
// window stays within the options' range whatever the file held.
#include <cmath>
#include <memory>
#include <string>

#include "app/Main.h"
#include "app/MarroEngineData.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "input/PlayerSettings.h"
#include "options/Options.h"
#include "options/OptionsMenu.h"
#include "platform/Error.h"
#include "platform/Trace.h"
#include "platform/app/Lib.h"
#include "platform/display/Stage.h"
#include "platform/net/SharedObject.h"
#include "song/Conductor.h"
#include "tools/fuzz/FuzzTarget.h"

using flixel::FlxG;
using platform::Dynamic;

namespace {

void checkWindow(const char* when) {
    if (Conductor::safeFrames < Conductor::kMinSafeFrames ||
        Conductor::safeFrames > Conductor::kMaxSafeFrames || !std::isfinite(Conductor::safeZoneOffset) ||
        Conductor::safeZoneOffset < 0 || Conductor::safeZoneOffset > 1000)
        fuzz::fail(std::string("timing window out of range ") + when + ": " +
                   std::to_string(Conductor::safeFrames));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setTraceSink([](const std::string&) {});
    // The document root the frame-rate entries apply their cap to, off any game.
    static auto stage = std::make_shared<platform::Stage>(1280, 720);
    static auto main = std::make_shared<Main>();
    main->removeEventListeners("addedToStage");
    platform::Lib::current()->addChildAt(main, 0);
    stage->addChild(platform::Lib::current());
    FlxG::save = std::make_shared<flixel::util::FlxSave>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Dynamic record;
    try {
        record = platform::SharedObject::decode(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const platform::Error&) {
        return 0;
    }
    if (!record.isRecord()) return 0;
    FlxG::save->data = record;
    PlayerSettings::reset();
    PlayerSettings::init();
    MarroEngineData::initSave();
    checkWindow("after start-up");
    OptionsMenu menu;
    for (const auto& category : menu.options) {
        for (const OptionPtr& entry : *category->getOptions()) {
            (void)entry->getDisplay();
            // A switch is pressed twice (back to what the file held); the entries that open
            // screens are left alone.
            if (dynamic_cast<SaveToggleOption*>(entry.get())) {
                entry->press();
                entry->press();
            }
            // Only the stepped entries have a value text and steps.
            if (!entry->getAccept()) continue;
            (void)entry->getValue();
            entry->left();
            entry->right();
            entry->right();
            (void)entry->getValue();
            checkWindow("after stepping an entry");
        }
    }
    PlayerSettings::reset();
    Conductor::reset();
    return 0;
}
