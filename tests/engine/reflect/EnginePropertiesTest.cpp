#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/math/FlxRect.h"
#include "engine/reflect/Registry.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/tweens/misc/VarTween.h"
#include "platform/Trace.h"

using namespace flixel;
using flixel::reflect::ObjectRef;
using flixel::reflect::Registry;

namespace {

// Whether the class or one of its registered bases declares the field (or the class a static).
bool declares(const reflect::ClassInfo* cls, const std::string& field) {
    for (const reflect::ClassInfo* c = cls; c; c = c->base()) {
        for (const auto& p : c->properties())
            if (p.name == field) return true;
    }
    return cls && cls->findStatic(field) != nullptr;
}

// A 1280 x 720 view without a game object; the globals it changes are put back.
struct CameraGlobals : ::testing::Test {
    CameraGlobals()
        : width(FlxG::width), height(FlxG::height), camera(FlxG::camera), renderTile(FlxG::renderTile) {
        FlxG::renderTile = true;
        FlxG::width = FlxG::initialWidth = 1280;
        FlxG::height = FlxG::initialHeight = 720;
        FlxCamera::defaultZoom = 1;
        FlxG::scaleMode->scale->set(1, 1);
        manager = std::make_shared<tweens::FlxTweenManager>();
        tweens::FlxTween::globalManager = manager;
    }
    ~CameraGlobals() override {
        manager->clear();
        tweens::FlxTween::globalManager = nullptr;
        FlxG::width = FlxG::initialWidth = width;
        FlxG::height = FlxG::initialHeight = height;
        FlxG::camera = camera;
        FlxG::renderTile = renderTile;
    }
    int32_t width, height;
    std::shared_ptr<FlxCamera> camera;
    bool renderTile;
    std::shared_ptr<tweens::FlxTweenManager> manager;
};

}  // namespace

TEST(EngineProperties, EveryClassIsRegisteredWithTheFieldsReachedByName) {
    struct Row {
        const char* cls;
        std::vector<const char*> fields;
    };
    const std::vector<Row> rows = {
        {"flixel.FlxBasic", {"ID", "active", "visible", "alive", "exists", "camera"}},
        {"flixel.FlxObject", {"x", "y", "width", "height", "angle", "velocity", "scrollFactor", "immovable"}},
        {"flixel.FlxSprite",
         {"alpha", "color", "scale", "offset", "origin", "blend", "clipRect", "graphic", "animation", "flipX",
          "antialiasing"}},
        {"flixel.FlxCamera",
         {"zoom", "x", "y", "width", "height", "alpha", "angle", "color", "scroll", "target", "followLerp",
          "bgColor", "deadzone", "targetOffset", "defaultZoom"}},
        {"flixel.FlxState",
         {"persistentUpdate", "persistentDraw", "bgColor", "subState", "length", "maxSize"}},
        {"flixel.FlxSubState", {"parentState", "bgColor"}},
        {"flixel.FlxGame", {"focusLostFramerate", "ticks"}},
        {"flixel.FlxG",
         {"camera", "width", "height", "elapsed", "timeScale", "updateFramerate", "drawFramerate", "mouse",
          "keys", "worldBounds", "fullscreen", "autoPause", "game"}},
        {"flixel.math.FlxPoint", {"x", "y"}},
        {"flixel.math.FlxRect", {"x", "y", "width", "height", "left", "right", "top", "bottom", "isEmpty"}},
        {"flixel.group.FlxGroup", {"length", "maxSize"}},
        {"flixel.group.FlxSpriteGroup", {"length", "maxSize", "directAlpha", "x", "alpha"}},
        {"flixel.text.FlxText",
         {"text", "size", "font", "bold", "italic", "wordWrap", "alignment", "autoSize", "fieldWidth",
          "borderStyle", "borderColor", "borderSize", "borderQuality"}},
        {"flixel.animation.FlxAnimationController", {"frameIndex", "name", "paused", "finished", "curAnim"}},
        {"flixel.animation.FlxAnimation", {"frameRate", "curFrame", "looped", "reversed", "name"}},
        {"flixel.graphics.FlxGraphic", {"key", "width", "height", "persist", "useCount", "destroyOnNoUse"}},
        {"flixel.tweens.FlxTween", {"active", "duration", "percent", "type", "startDelay", "finished"}},
        {"flixel.util.FlxTimer", {"time", "loops", "active", "timeLeft", "progress"}},
        {"flixel.util.FlxPath", {"speed", "angle", "active", "nodeIndex", "object"}},
        {"flixel.input.mouse.FlxMouse", {"x", "y", "screenX", "screenY", "wheel", "visible", "pressed"}},
        {"flixel.input.keyboard.FlxKeyboard", {"enabled"}},
        {"flixel.input.touch.FlxTouch",
         {"x", "screenX", "touchPointID", "justPressed", "justPressedPosition"}},
        {"flixel.input.touch.FlxTouchManager", {"maxTouchPoints"}},
        {"flixel.math.FlxVector", {"x", "length", "degrees", "radians", "dx", "lx", "EPSILON"}},
        {"flixel.util.FlxBitmapDataPool", {"maxLength", "length", "_head"}},
        {"flixel.graphics.atlas.FlxAtlas", {"name", "border", "width", "minWidth", "powerOfTwo", "persist"}},
        {"flixel.graphics.atlas.FlxNode", {"key", "filled", "rotated", "x", "width", "isEmpty"}},
        {"flixel.system.FlxPreloader", {"minDisplayTime", "_percent", "_loaded"}},
        {"flixel.system.ui.FlxSystemButton", {"enabled", "toggleMode", "toggled"}},
    };
    for (const Row& r : rows) {
        const reflect::ClassInfo* cls = Registry::findClass(r.cls);
        ASSERT_NE(cls, nullptr) << r.cls;
        for (const char* f : r.fields) EXPECT_TRUE(declares(cls, f)) << r.cls << "." << f;
    }
}

TEST_F(CameraGlobals, TheCameraZoomTweensByNameThroughItsSetter) {
    FlxG::camera = std::make_shared<FlxCamera>();
    auto tween = tweens::FlxTween::tween(FlxG::camera, reflect::record({{"zoom", 2}}), 1);
    ASSERT_TRUE(tween);
    manager->update(0.5);
    EXPECT_DOUBLE_EQ(FlxG::camera->zoom, 1.5);
    manager->update(0.5);
    EXPECT_DOUBLE_EQ(FlxG::camera->zoom, 2);
    EXPECT_DOUBLE_EQ(FlxG::camera->scaleX, 2);  // set_zoom ran, not a bare store
    FlxG::camera->destroy();
}

TEST_F(CameraGlobals, StaticsOfTheGlobalAccessPointReadAndWriteByName) {
    FlxG::camera = std::make_shared<FlxCamera>();
    ObjectRef g = ObjectRef::ofClass("flixel.FlxG");
    ASSERT_FALSE(g.isNull());
    EXPECT_EQ(g.get("width").dynamic().asInt(), 1280);
    EXPECT_EQ(g.get("camera").asObject(), ObjectRef(FlxG::camera));
    EXPECT_EQ(g.get("camera").asObject().get("zoom").toNumber(), 1);

    const double timeScale = FlxG::timeScale;
    g.set("timeScale", 0.5);
    EXPECT_EQ(FlxG::timeScale, 0.5);
    FlxG::timeScale = timeScale;

    // A write goes through the setter: 0 is refused with a log line, as by direct assignment.
    const int32_t rate = FlxG::drawFramerate;
    std::vector<std::string> lines;
    platform::setTraceSink([&](const std::string& l) { lines.push_back(l); });
    g.set("drawFramerate", 0);
    platform::setTraceSink(nullptr);
    EXPECT_EQ(FlxG::drawFramerate, rate);
    EXPECT_EQ(lines.size(), 1u);

    EXPECT_THROW(g.set("width", 3), platform::Error);  // read-only
    EXPECT_FALSE(g.has("noSuchStatic"));
    EXPECT_TRUE(ObjectRef::ofClass("flixel.NoSuchClass").isNull());
    FlxG::camera->destroy();
}

TEST(EngineProperties, RectanglesAndTextsWriteThroughTheirSetters) {
    auto rect = math::FlxRect::get(10, 20, 30, 40);
    ObjectRef r(rect);
    r.set("right", 100);
    EXPECT_EQ(rect->width, 90);
    EXPECT_EQ(r.get("bottom").toNumber(), 60);
    rect->put();

    auto text = std::make_shared<text::FlxText>(0, 0, 0, std::string("a"));
    ObjectRef t(text);
    ASSERT_NE(t.classInfo(), nullptr);
    EXPECT_EQ(t.classInfo()->name(), "flixel.text.FlxText");
    t.set("text", "hello");
    EXPECT_EQ(text->text, "hello");
    t.set("size", 20);
    EXPECT_EQ(text->get_size(), 20);
    text->destroy();
}
