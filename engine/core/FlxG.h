#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxBasic.h"

namespace platform {
class DisplayObject;
class Stage;
}  // namespace platform

namespace flixel {

class FlxGame;
class FlxState;
class FlxObject;
class FlxSprite;
class FlxCamera;

namespace math {
class FlxRect;
class FlxRandom;
}  // namespace math
namespace util {
class FlxSave;
}
namespace input {
class FlxSwipe;
namespace keyboard {
class FlxKeyboard;
}
namespace mouse {
class FlxMouse;
}
namespace touch {
class FlxTouchManager;
}
namespace gamepad {
class FlxGamepadManager;
}
}  // namespace input
namespace effects::postprocess {
class PostProcess;
}
namespace system {
class FlxVersion;
namespace scaleModes {
class BaseScaleMode;
}
namespace frontEnds {
class InputFrontEnd;
class ConsoleFrontEnd;
class LogFrontEnd;
class BitmapLogFrontEnd;
class WatchFrontEnd;
class DebuggerFrontEnd;
class VCRFrontEnd;
class BitmapFrontEnd;
class CameraFrontEnd;
class PluginFrontEnd;
class SoundFrontEnd;
class SignalFrontEnd;
}  // namespace frontEnds
}  // namespace system

enum class FlxRenderMethod { DRAW_TILES, BLITTING };

// The global access point: the running game, the current screen, the timing of the step, the
// input managers and the front ends. Static members only.
class FlxG {
public:
    FlxG() = delete;

    using NotifyCallback = std::function<void(FlxObject*, FlxObject*)>;
    using ProcessCallback = std::function<bool(FlxObject*, FlxObject*)>;

    static bool autoPause;
    static bool fixedTimestep;
    static double timeScale;
    static int32_t worldDivisions;
    static std::shared_ptr<FlxCamera> camera;
    static std::shared_ptr<system::FlxVersion> VERSION;
    static FlxGame* game;
    static int32_t updateFramerate;  // written through set_updateFramerate
    static int32_t drawFramerate;    // written through set_drawFramerate
    static FlxRenderMethod renderMethod;
    static bool renderBlit;
    static bool renderTile;
    static double elapsed;
    static double maxElapsed;
    static int32_t width;
    static int32_t height;
    static std::shared_ptr<system::scaleModes::BaseScaleMode> scaleMode;  // written through set_scaleMode
    static std::shared_ptr<math::FlxRect> worldBounds;
    static std::shared_ptr<util::FlxSave> save;
    static std::shared_ptr<math::FlxRandom> random;
    static std::shared_ptr<input::mouse::FlxMouse> mouse;  // written through set_mouse
    static std::shared_ptr<input::touch::FlxTouchManager> touches;
    static std::vector<std::shared_ptr<input::FlxSwipe>> swipes;
    static std::shared_ptr<input::keyboard::FlxKeyboard> keys;
    static std::shared_ptr<input::gamepad::FlxGamepadManager> gamepads;
    static std::shared_ptr<system::frontEnds::InputFrontEnd> inputs;
    static std::shared_ptr<system::frontEnds::ConsoleFrontEnd> console;
    static std::shared_ptr<system::frontEnds::LogFrontEnd> log;
    static std::shared_ptr<system::frontEnds::BitmapLogFrontEnd> bitmapLog;
    static std::shared_ptr<system::frontEnds::WatchFrontEnd> watch;
    static std::shared_ptr<system::frontEnds::DebuggerFrontEnd> debugger;
    static std::shared_ptr<system::frontEnds::VCRFrontEnd> vcr;
    static std::shared_ptr<system::frontEnds::BitmapFrontEnd> bitmap;
    static std::shared_ptr<system::frontEnds::CameraFrontEnd> cameras;
    static std::shared_ptr<system::frontEnds::PluginFrontEnd> plugins;
    static int32_t initialWidth;
    static int32_t initialHeight;
    static double initialZoom;
    static std::shared_ptr<system::frontEnds::SoundFrontEnd> sound;
    static std::shared_ptr<system::frontEnds::SignalFrontEnd> signals;

    static bool get_fullscreen();
    static bool set_fullscreen(bool value);
    static platform::Stage* get_stage();
    static std::shared_ptr<FlxState> get_state();
    static bool get_onMobile() { return false; }

    static void init(FlxGame* game, int32_t width, int32_t height, double zoom);
    static void reset();
    static void initRenderMethod();

    // A null first target is the current screen; a second target equal to the first, or null,
    // tests the first against itself.
    static bool overlap(const FlxBasicPtr& objectOrGroup1 = nullptr,
                        const FlxBasicPtr& objectOrGroup2 = nullptr, NotifyCallback notifyCallback = nullptr,
                        ProcessCallback processCallback = nullptr);
    // The pixel-exact test of FlxCollision::pixelPerfectCheck, counting only opaque pixels by default.
    static bool pixelPerfectOverlap(const std::shared_ptr<FlxSprite>& sprite1,
                                    const std::shared_ptr<FlxSprite>& sprite2, int32_t alphaTolerance = 255,
                                    const std::shared_ptr<FlxCamera>& camera = nullptr);
    static bool collide(const FlxBasicPtr& objectOrGroup1 = nullptr,
                        const FlxBasicPtr& objectOrGroup2 = nullptr, NotifyCallback notifyCallback = nullptr);

    static void switchState(std::shared_ptr<FlxState> nextState);
    static void resetState();
    static void resetGame();
    static void resizeGame(int32_t width, int32_t height);
    static void resizeWindow(int32_t width, int32_t height);

    static std::shared_ptr<platform::DisplayObject> addChildBelowMouse(
        std::shared_ptr<platform::DisplayObject> child, int32_t indexModifier = 0);
    static std::shared_ptr<platform::DisplayObject> removeChild(
        std::shared_ptr<platform::DisplayObject> child);

    static std::shared_ptr<effects::postprocess::PostProcess> addPostProcess(
        std::shared_ptr<effects::postprocess::PostProcess> postProcess) {
        return postProcess;
    }
    static void removePostProcess(const std::shared_ptr<effects::postprocess::PostProcess>&) {}

    // Opens http and https addresses in the system browser; anything without one of those schemes
    // gets "http://" in front.
    static void openURL(const std::string& url, const std::string& target = "_blank");

    static std::shared_ptr<system::scaleModes::BaseScaleMode> set_scaleMode(
        std::shared_ptr<system::scaleModes::BaseScaleMode> value);
    static std::shared_ptr<input::mouse::FlxMouse> set_mouse(
        std::shared_ptr<input::mouse::FlxMouse> newMouse);
    // Rates of zero or less are refused (the old rate stays) since they make the step length
    // infinite or negative.
    static int32_t set_updateFramerate(int32_t framerate);
    static int32_t set_drawFramerate(int32_t framerate);
};

}  // namespace flixel
