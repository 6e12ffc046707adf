/*
 * Fills the registry with the engine's classes the first time ensureBuiltins is called; later
 * calls return without registering again. The register functions are declared here by hand, so
 * this code includes no engine header but Registry.h, and a name, namespace or parameter list that
 * differs from the definition shows up at link time. A declaration alone registers nothing: a new
 * group of classes also needs its call inside ensureBuiltins, placed after the call that declares
 * its base classes.
 */
#include <mutex>

#include "engine/reflect/Registry.h"

namespace flixel::reflect {

// The declarations by name of the engine's classes, each file beside the code of its folder.
// addons/AddonProperties.cpp
void registerAddonProperties();
// addons/ui/UiButtonProperties.cpp
void registerUiButtonProperties();
// addons/ui/UiCursorProperties.cpp
void registerUiCursorProperties();
// addons/ui/UiFieldProperties.cpp
void registerUiFieldProperties();
// addons/ui/UiLayoutProperties.cpp
void registerUiLayoutProperties();
// addons/ui/UiScreenProperties.cpp
void registerUiScreenProperties();
// addons/ui/UiTooltipProperties.cpp
void registerUiTooltipProperties();
// addons/ui/UiWidgetProperties.cpp
void registerUiWidgetProperties();
// animation/AnimationProperties.cpp
void registerAnimations();
void registerPrerotatedAnimation();
// core/CoreProperties.cpp
void registerCoreObjects();
void registerStates();
// core/GameProperties.cpp
void registerCamera();
void registerGame();
void registerFlxG();
// debug/DebugProperties.cpp
void registerDebugProperties();
// effects/EffectsProperties.cpp
void registerPostProcess();
void registerFlicker();
// graphics/FrameProperties.cpp
void registerFrameProperties();
void registerTileFrames();
// graphics/GraphicsProperties.cpp
void registerGraphics();
// group/GroupProperties.cpp
void registerGroups();
void registerSpriteGroup();
// input/ActionProperties.cpp
void registerActionProperties();
// input/GamepadIdProperties.cpp
void registerGamepadIdProperties();
// input/GamepadProperties.cpp
void registerGamepadProperties();
// input/InputProperties.cpp
void registerKeyboard();
void registerInputProperties();
void registerKeyCodes();
// math/MathProperties.cpp
void registerMathProperties();
void registerMatrix();
// reflect/DisplayKitProperties.cpp
void registerDisplayKitValues();
void registerDisplayKitHandles();
void registerColorTransform();
// system/FrontEndProperties.cpp
void registerFrontEnds();
// system/SoundProperties.cpp
void registerSound();
void registerSoundGroup();
// system/SystemProperties.cpp
void registerPreloaders();
void registerVersion();
void registerSystemServices();
void registerAssets();
// text/TextProperties.cpp
void registerTextFields();
void registerTextFormats();
// tile/TileProperties.cpp
void registerTileProperties();
// tweens/TweenProperties.cpp
void registerTweenProperties();
// ui/UiProperties.cpp
void registerUiProperties();
// util/DrawingProperties.cpp
void registerDrawingProperties();
// util/UtilProperties.cpp
void registerTimer();
void registerPools();
void registerPath();
void registerUtilProperties();
void registerSignals();
void registerTimerManager();

// The engine's own registrations, once, in this order (classes and their entries are made in the order
// of the declarations; a class's base is declared before it).
void Registry::ensureBuiltins() {
    // One flag for the whole process, shared by every thread that calls in, since a static local
    // is made once however many calls reach it.
    static std::once_flag once;
    // Threads that arrive during the first run wait here until it ends, so none goes on with a
    // half-filled registry. If a registration throws, the flag stays unset and the next call
    // starts again from the first line. A registration must not call ensureBuiltins itself, as a
    // nested call on the same flag cannot finish.
    std::call_once(once, [] {
        // The list class is defined in place and ahead of the rest. Its length has no setter, and
        // elements are read by name through get.
        define<ListRef>("flixel.reflect.List")
            .readOnly("length", &ListRef::length)
            .method("get", &ListRef::get);
        // Explicit calls fix the order from here on. Static objects in separate source files would
        // have no set order between them, so a base could come after its subclass.
        registerCoreObjects();
        registerTextFields();
        registerCamera();
        registerGroups();
        registerStates();
        registerSpriteGroup();
        registerAnimations();
        registerGraphics();
        registerPreloaders();
        registerTimer();
        registerKeyboard();
        registerGame();
        registerPostProcess();
        registerPools();
        registerMathProperties();
        registerPath();
        registerMatrix();
        registerDisplayKitValues();
        registerUtilProperties();
        registerInputProperties();
        registerVersion();
        registerFrontEnds();
        registerSignals();
        registerSystemServices();
        registerTextFormats();
        registerDisplayKitHandles();
        registerAssets();
        registerFlxG();
        registerTweenProperties();
        registerSound();
        registerKeyCodes();
        registerTimerManager();
        registerGamepadProperties();
        registerSoundGroup();
        registerFlicker();
        registerUiProperties();
        registerUiLayoutProperties();
        registerUiWidgetProperties();
        registerUiTooltipProperties();
        registerUiCursorProperties();
        registerUiFieldProperties();
        registerUiButtonProperties();
        registerUiScreenProperties();
        registerFrameProperties();
        registerPrerotatedAnimation();
        registerTileFrames();
        registerActionProperties();
        registerGamepadIdProperties();
        registerColorTransform();
        registerDrawingProperties();
        registerTileProperties();
        // Its image classes name platform::BitmapData as their base, so this call has to stay
        // after the one that declares that class.
        registerDebugProperties();
        registerAddonProperties();
    });
}

}  // namespace flixel::reflect
