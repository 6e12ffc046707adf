/*
 * Returns the engine's static state to its start-up values in one pass: plain settings are
 * assigned, most front ends are replaced by new objects, and what a running game supplies, such as
 * the game, camera and input devices, becomes null. Order matters at both ends: sound is destroyed
 * while the rest is still in place, and signals are replaced only after the things that may hold
 * listeners on them.
 */
#include "engine/core/EngineGlobals.h"

#include "engine/addons/api/FlxGameJolt.h"
#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FontFixer.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/debug/DebuggerGlobals.h"
#include "engine/math/FlxRandom.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/FlxVersion.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/BitmapLogFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/ConsoleFrontEnd.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/LogFrontEnd.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/frontEnds/VCRFrontEnd.h"
#include "engine/system/frontEnds/WatchFrontEnd.h"
#include "engine/system/scaleModes/RatioScaleMode.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxSave.h"
#include "platform/app/GlobalState.h"

namespace flixel {

using namespace system::frontEnds;

void resetEngineGlobals() {
    // Sounds first (they stop their channels), signals last (others remove listeners from it).
    if (FlxG::sound) FlxG::sound->destroy(true);
    // Dropping the pointer would not stop sounds while someone else still held the front end,
    // hence the destroy before it. Being null also lets a second reset skip that step.
    FlxG::sound = nullptr;
    tweens::FlxTween::globalManager = nullptr;
    FlxG::game = nullptr;
    FlxG::camera = nullptr;
    FlxG::autoPause = true;
    FlxG::fixedTimestep = true;
    FlxG::timeScale = 1.0;
    FlxG::worldDivisions = 6;
    FlxG::updateFramerate = 0;
    FlxG::drawFramerate = 0;
    FlxG::renderMethod = FlxRenderMethod::BLITTING;
    FlxG::renderBlit = false;
    FlxG::renderTile = false;
    FlxG::elapsed = 0;
    FlxG::maxElapsed = 0.1;
    FlxG::width = 0;
    FlxG::height = 0;
    FlxG::initialWidth = 0;
    FlxG::initialHeight = 0;
    FlxG::initialZoom = 0.0;
    FlxG::scaleMode = std::make_shared<system::scaleModes::RatioScaleMode>(false);
    FlxG::worldBounds = math::FlxRect::get(0, 0, 0, 0);
    FlxG::save = std::make_shared<util::FlxSave>();
    FlxG::random = std::make_shared<math::FlxRandom>();
    FlxG::mouse = nullptr;
    FlxG::touches = nullptr;
    FlxG::swipes.clear();
    FlxG::keys = nullptr;
    FlxG::gamepads = nullptr;
    // A new object instead of a cleared one, so nothing set on the old front end carries over;
    // code that kept the old pointer goes on using the old object.
    FlxG::inputs = std::make_shared<InputFrontEnd>();
    FlxG::console = std::make_shared<ConsoleFrontEnd>();
    FlxG::log = std::make_shared<LogFrontEnd>();
    FlxG::bitmapLog = std::make_shared<BitmapLogFrontEnd>();
    FlxG::watch = std::make_shared<WatchFrontEnd>();
    FlxG::debugger = std::make_shared<DebuggerFrontEnd>();
    FlxG::vcr = nullptr;
    FlxG::bitmap = std::make_shared<BitmapFrontEnd>();
    FlxG::cameras = std::make_shared<CameraFrontEnd>();
    FlxG::plugins = nullptr;
    // From here FlxBasic::get_camera returns null for an object without a camera of its own.
    FlxCamera::defaultCameras = nullptr;
    FlxCamera::defaultZoom = 1.0;
    FlxObject::defaultPixelPerfectPosition = false;
    system::FlxVersion::sha.clear();
    system::FlxAssets::clearProvider();
    addons::ui::FontFixer::reset();
    addons::ui::FlxUI9SliceSprite::resetStatics();
    system::debug::resetDebuggerGlobals();
    FlxG::signals = std::make_shared<SignalFrontEnd>();
    addons::api::FlxGameJolt::reset();
    // Follows the engine's part, so platform state is still in place while the objects above are
    // released.
    platform::resetPlatformGlobals();
}

}  // namespace flixel
