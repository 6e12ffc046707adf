/*
 * Checks that the engine's wider classes (cameras, globals, graphics, animations, groups, shaders)
 * can be looked up in the Registry and read, written and called by name. A table first confirms
 * that the listed fields are declared; the later tests then change state by name and compare it
 * with direct C++ access, or the reverse. Helpers supply what the tests share: a fixture with
 * known global view settings and its own tween manager, a counting function value, and a small
 * sheet cut into two tiles. Global state touched by a test is put back, since the tests run in one
 * process.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/group/FlxGroup.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/reflect/Registry.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/tweens/misc/VarTween.h"
#include "platform/Trace.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ShaderParameter.h"

using namespace flixel;
using flixel::reflect::ObjectRef;
using flixel::reflect::Registry;

namespace {

// Whether the class or one of its registered bases declares the field (or the class a static).
bool declares(const reflect::ClassInfo* cls, const std::string& field) {
    // Climbs from the class through its bases, so an inherited field counts as declared. A null
    // class skips the loop and gives false below.
    for (const reflect::ClassInfo* c = cls; c; c = c->base()) {
        for (const auto& p : c->properties())
            if (p.name == field) return true;
    }
    // Statics are asked of the starting class, outside the climb. For example, "defaultZoom" of
    // flixel.FlxCamera is a static member and not a property of an instance.
    return cls && cls->findStatic(field) != nullptr;
}

// A 1280 x 720 view without a game object; the globals it changes are put back.
struct CameraGlobals : ::testing::Test {
    // The initialisers copy the old globals before the body overwrites them; the destructor relies
    // on these copies, so nothing may be assigned earlier than this.
    CameraGlobals()
        : width(FlxG::width), height(FlxG::height), camera(FlxG::camera), renderTile(FlxG::renderTile) {
        FlxG::renderTile = true;
        FlxG::width = FlxG::initialWidth = 1280;
        FlxG::height = FlxG::initialHeight = 720;
        // New cameras are expected to start at zoom 1: the tween test computes its halfway value
        // from it.
        FlxCamera::defaultZoom = 1;
        FlxG::scaleMode->scale->set(1, 1);
        // A manager owned by the fixture moves on just when a test calls update, so the tween
        // times are exact and independent of a running game.
        manager = std::make_shared<tweens::FlxTweenManager>();
        // The tween test names no manager when it starts a tween, so this global must be set
        // before the test body runs.
        tweens::FlxTween::globalManager = manager;
    }
    ~CameraGlobals() override {
        // Drops tweens that are still running before the global pointer goes, so none outlives its
        // test.
        manager->clear();
        tweens::FlxTween::globalManager = nullptr;
        FlxG::width = FlxG::initialWidth = width;
        FlxG::height = FlxG::initialHeight = height;
        FlxG::camera = camera;
        FlxG::renderTile = renderTile;
    }
    // These hold the values from before the test. They are declared in the order of the
    // initialiser list in the constructor.
    int32_t width, height;
    std::shared_ptr<FlxCamera> camera;
    bool renderTile;
    std::shared_ptr<tweens::FlxTweenManager> manager;
};

}  // namespace

TEST(EngineProperties, EveryClassIsRegisteredWithTheFieldsReachedByName) {
    // One registered class name with the field names that must be found on it, its bases or among
    // its statics.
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
        // A missing class ends the test here, while a missing field is merely recorded and the
        // loop goes on, so one run lists the absent fields together with their class names.
        ASSERT_NE(cls, nullptr) << r.cls;
        for (const char* f : r.fields) EXPECT_TRUE(declares(cls, f)) << r.cls << "." << f;
    }
}

TEST_F(CameraGlobals, TheCameraZoomTweensByNameThroughItsSetter) {
    // Made after the fixture has set the view size and the default zoom. The fixture puts the
    // former camera back.
    FlxG::camera = std::make_shared<FlxCamera>();
    // The target is given as a record of field names and end values; the last argument is the
    // duration in seconds.
    auto tween = tweens::FlxTween::tween(FlxG::camera, reflect::record({{"zoom", 2}}), 1);
    ASSERT_TRUE(tween);
    manager->update(0.5);
    // Half of the one second has passed, so without easing the zoom is 1 + 0.5 * (2 - 1) = 1.5.
    EXPECT_DOUBLE_EQ(FlxG::camera->zoom, 1.5);
    manager->update(0.5);
    // The second half second completes the tween on its end value.
    EXPECT_DOUBLE_EQ(FlxG::camera->zoom, 2);
    EXPECT_DOUBLE_EQ(FlxG::camera->scaleX, 2);  // set_zoom ran, not a bare store
    FlxG::camera->destroy();
}

TEST_F(CameraGlobals, StaticsOfTheGlobalAccessPointReadAndWriteByName) {
    FlxG::camera = std::make_shared<FlxCamera>();
    // A handle made from a class name alone has no instance behind it; its names resolve to the
    // statics of the class. An unregistered name gives a null handle, as checked near the end.
    ObjectRef g = ObjectRef::ofClass("flixel.FlxG");
    ASSERT_FALSE(g.isNull());
    EXPECT_EQ(g.get("width").dynamic().asInt(), 1280);
    // The handle read by name equals one made directly from the pointer, so the camera is shared
    // and not copied.
    EXPECT_EQ(g.get("camera").asObject(), ObjectRef(FlxG::camera));
    EXPECT_EQ(g.get("camera").asObject().get("zoom").toNumber(), 1);

    const double timeScale = FlxG::timeScale;
    g.set("timeScale", 0.5);
    EXPECT_EQ(FlxG::timeScale, 0.5);
    // The fixture does not save this global, so the test restores it itself.
    FlxG::timeScale = timeScale;

    // A write goes through the setter: 0 is refused with a log line, as by direct assignment.
    const int32_t rate = FlxG::drawFramerate;
    std::vector<std::string> lines;
    // The sink captures a local vector by reference. It has to be removed again before that vector
    // goes out of scope, which is why it is reset straight after the one call under test.
    platform::setTraceSink([&](const std::string& l) { lines.push_back(l); });
    g.set("drawFramerate", 0);
    platform::setTraceSink(nullptr);
    // The refused write leaves the former rate in place, and the log holds exactly one line for
    // it.
    EXPECT_EQ(FlxG::drawFramerate, rate);
    EXPECT_EQ(lines.size(), 1u);

    EXPECT_THROW(g.set("width", 3), platform::Error);  // read-only
    // Asking whether a name exists answers false for an unknown one, without throwing.
    EXPECT_FALSE(g.has("noSuchStatic"));
    EXPECT_TRUE(ObjectRef::ofClass("flixel.NoSuchClass").isNull());
    FlxG::camera->destroy();
}

TEST(EngineProperties, RectanglesAndTextsWriteThroughTheirSetters) {
    auto rect = math::FlxRect::get(10, 20, 30, 40);
    ObjectRef r(rect);
    // Writing the right edge keeps x and changes the width: 100 - 10 = 90.
    r.set("right", 100);
    EXPECT_EQ(rect->width, 90);
    // The bottom edge is derived: y 20 plus height 40.
    EXPECT_EQ(r.get("bottom").toNumber(), 60);
    // The rectangle came from the pool through get, so it is handed back and must not be used
    // after this.
    rect->put();

    auto text = std::make_shared<text::FlxText>(0, 0, 0, std::string("a"));
    ObjectRef t(text);
    ASSERT_NE(t.classInfo(), nullptr);
    EXPECT_EQ(t.classInfo()->name(), "flixel.text.FlxText");
    t.set("text", "hello");
    EXPECT_EQ(text->text, "hello");
    // Written by name and read through the C++ getter, so the size has to reach the text's real
    // state.
    t.set("size", 20);
    EXPECT_EQ(text->get_size(), 20);
    text->destroy();
}

namespace {

// A by-name function value counting its calls and keeping the arguments of the last one.
struct Recorder {
    // The function value returned by fn captures this object's address. A Recorder must therefore
    // stay where it is and outlive whatever holds the function.
    int calls = 0;
    std::vector<platform::Dynamic> last;
    platform::Dynamic fn() {
        return platform::Dynamic::function([this](const std::vector<platform::Dynamic>& args) {
            ++calls;
            last = args;
            // Answers null, so callers that look at the result of the callback get no value from
            // it.
            return platform::Dynamic();
        });
    }
};

// The elements of an array read by name (arrays compare as objects, not by their elements).
std::vector<platform::Dynamic> items(const platform::Dynamic& array) {
    // A value that is not an array gives an empty list, so a wrong type shows up as a failed
    // comparison and not as an exception.
    return array.isArray() ? array.asArray() : std::vector<platform::Dynamic>{};
}

ObjectRef statics(const char* cls) {
    return ObjectRef::ofClass(cls);
}

// An 8 x 4 sheet of two 4 x 4 tiles, made and cut by name.
struct Sheet {
    // Members are initialised in the order they are declared, and each later one uses the one
    // before: the bitmap feeds the graphic, and the graphic feeds the cut. Reordering them would
    // read a handle that is not yet built.
    ObjectRef bitmap = Registry::findClass("openfl.display.BitmapData")->create({8, 4});
    ObjectRef graphic =
        statics("flixel.graphics.FlxGraphic").callWith("fromBitmapData", {reflect::Value(bitmap)}).asObject();
    // Tiles of 4 x 4 on 8 x 4 pixels give 8 / 4 = 2 columns and 4 / 4 = 1 row.
    ObjectRef tiles = statics("flixel.graphics.frames.FlxTileFrames")
                          .callWith("fromGraphic", {reflect::Value(graphic),
                                                    reflect::Value(ObjectRef(math::FlxPoint::get(4, 4)))})
                          .asObject();
};

}  // namespace

TEST(EngineProperties, GraphicsTilesAndFramesByName) {
    Sheet sheet;
    // Asserted because the rest of the test calls through these handles.
    ASSERT_TRUE(sheet.graphic);
    ASSERT_TRUE(sheet.tiles);
    EXPECT_EQ(sheet.graphic.get("bitmap").asObject(), sheet.bitmap);
    // The cut by name: its shape, its frames as the collection's own objects, one by position.
    EXPECT_EQ(sheet.tiles.get("numCols").toNumber(), 2);
    EXPECT_EQ(sheet.tiles.get("numRows").toNumber(), 1);
    EXPECT_EQ(sheet.tiles.get("tileSize").asObject().get("x").toNumber(), 4);
    EXPECT_THROW(sheet.tiles.set("numCols", 3), platform::Error);  // fixed by the cut
    ObjectRef frames = sheet.tiles.get("frames").asObject();
    ASSERT_EQ(frames.get("length").toNumber(), 2);
    // The position is column 1, row 0, which is index 1 in the list of frames and starts at x = 1
    // * 4.
    ObjectRef second = sheet.tiles.call("getByTilePosition", {1, 0}).asObject();
    EXPECT_EQ(frames.call("get", {1}).asObject(), second);
    EXPECT_EQ(second.get("frame").asObject().get("x").toNumber(), 4);
    EXPECT_EQ(sheet.tiles.callWith("getFrameIndex", {reflect::Value(second)}).toNumber(), 1);
    // The graphic lists the cut under its kind (1: tiles).
    ObjectRef lists = sheet.graphic.call("getFramesCollections", {1}).asObject();
    ASSERT_EQ(lists.get("length").toNumber(), 1);
    EXPECT_EQ(lists.call("get", {0}).asObject(), sheet.tiles);
    // One kind of collection is listed, because the sheet was cut in a single way.
    EXPECT_EQ(sheet.graphic.get("frameCollectionTypes").dynamic().size(), 1u);

    // A matrix operation fills the caller's matrix and answers that same object.
    ObjectRef matrix = Registry::findClass("flixel.math.FlxMatrix")->create({});
    EXPECT_EQ(second.callWith("fillBlitMatrix", {reflect::Value(matrix)}).asObject(), matrix);
    const platform::Dynamic blit = second.get("blitMatrix").dynamic();
    // The matrix arrives as six numbers, with the horizontal shift at index 4. The size is
    // asserted before the array is indexed.
    ASSERT_EQ(blit.size(), 6u);
    EXPECT_EQ(matrix.get("tx").toNumber(), blit.asArray()[4].asFloat());
    EXPECT_EQ(blit.asArray()[4].asFloat(), -4);  // the tile's place in the sheet, undone
    // A number cannot stand in for the matrix, so the call throws.
    EXPECT_THROW(second.call("fillBlitMatrix", {3}), platform::Error);

    // Copies, names and the sort by the number in a name.
    ObjectRef copy = second.call("copyTo").asObject();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, second);
    EXPECT_EQ(copy.get("frame").asObject().get("x").toNumber(), 4);
    ObjectRef frameStatics = statics("flixel.graphics.frames.FlxFrame");
    // Skips 4 characters at the front and 0 at the end, leaving "0012", which is read as 12.
    EXPECT_EQ(frameStatics.call("numberIn", {"idle0012", 4, 0}).toNumber(), 12);
    // Nothing is left after the first 4 characters, so the answer is null and not 0.
    EXPECT_TRUE(frameStatics.call("numberIn", {"idle", 4, 0}).isNull());
    // The two names are picked so that the orders disagree: as text "run10" comes before "run9",
    // by number 9 comes before 10.
    frames.call("get", {0}).asObject().set("name", "run10");
    second.set("name", "run9");
    // The 3 skips "run" in front of the number and the 0 skips nothing behind it.
    ObjectRef sorted = frameStatics.callWith("sort", {reflect::Value(frames), 3, 0}).asObject();
    ASSERT_EQ(sorted.get("length").toNumber(), 2);
    EXPECT_EQ(sorted.call("get", {0}).asObject(), second);  // 9 before 10
    EXPECT_EQ(frames.call("get", {1}).asObject(), second);  // the collection's own order stays

    // Statics of the graphic class read and write.
    ObjectRef graphics = statics("flixel.graphics.FlxGraphic");
    const bool persist = graphics::FlxGraphic::defaultPersist;
    // Writes the opposite of the current value, so the check means something whatever the default
    // is. The old value is put back directly afterwards.
    graphics.set("defaultPersist", !persist);
    EXPECT_EQ(graphics::FlxGraphic::defaultPersist, !persist);
    graphics::FlxGraphic::defaultPersist = persist;
    sheet.graphic.call("destroy");
    // The handle can still be asked after destroy, and the graphic reports its state.
    EXPECT_EQ(sheet.graphic.call("destroyed").dynamic(), platform::Dynamic(true));
}

TEST(EngineProperties, AnimationsPlayAndCallBackByName) {
    Sheet sheet;
    auto sprite = std::make_shared<FlxSprite>();
    ObjectRef s(sprite);
    // The true marks the graphic as animated and the 4 x 4 size cuts it into two frames, so the
    // indices 0 and 1 used below exist.
    s.callWith("loadGraphic", {reflect::Value(sheet.graphic), true, 4, 4});
    ObjectRef anim = s.get("animation").asObject();
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim.get("_sprite").asObject(), s);

    // Frame lists given as arrays; a finished one-shot animation calls back with its name.
    Recorder finished, frames;
    anim.set("finishCallback", finished.fn());
    anim.set("callback", frames.fn());
    // The arguments are name, frame list, frames per second and whether it loops. "once" lists its
    // frames backwards, so its first frame differs from the sprite's starting frame 0.
    anim.callWith("add", {"run", platform::Dynamic(platform::DynamicArray{0, 1}), 10, true});
    anim.callWith("add", {"once", platform::Dynamic(platform::DynamicArray{1, 0}), 10, false});
    // The names come back here in name order, although "run" was added first.
    EXPECT_EQ(items(anim.call("getNameList").dynamic()), (std::vector<platform::Dynamic>{"once", "run"}));
    anim.call("play", {"once"});
    ObjectRef cur = anim.get("curAnim").asObject();
    ASSERT_TRUE(cur);
    EXPECT_EQ(items(cur.get("frames").dynamic()), (std::vector<platform::Dynamic>{1, 0}));
    EXPECT_EQ(cur.get("parent").asObject(), anim);
    // Playing "once" shows the first entry of its list {1, 0}, which is sheet frame 1.
    EXPECT_EQ(sprite->animation->frameIndex, 1);
    // At least one call is required and not an exact count, as the test does not depend on how
    // often a single play reports.
    EXPECT_GE(frames.calls, 1);
    EXPECT_EQ(frames.last.at(0), platform::Dynamic("once"));
    // At 10 frames a second a frame lasts 0.1 s, so the two frames are over after 0.2 s and one
    // step of 0.25 s finishes the animation.
    anim.call("update", {0.25});
    EXPECT_EQ(finished.calls, 1);
    EXPECT_EQ(finished.last.at(0), platform::Dynamic("once"));
    EXPECT_EQ(cur.get("finished").dynamic(), platform::Dynamic(true));

    // The animation's own steps.
    anim.call("play", {"run"});
    // The handle still refers to "once", so the current animation has to be read again after the
    // switch.
    cur = anim.get("curAnim").asObject();
    cur.call("pause");
    EXPECT_EQ(anim.get("paused").dynamic(), platform::Dynamic(true));
    cur.call("resume");
    // Forced, not reversed, starting at position 1 of the frame list.
    cur.call("play", {true, false, 1});
    EXPECT_EQ(cur.get("curFrame").toNumber(), 1);
    cur.call("reverse");
    EXPECT_EQ(cur.get("reversed").dynamic(), platform::Dynamic(true));
    EXPECT_EQ(anim.call("getByName", {"run"}).asObject(), cur);
    // Removes the animation that is not playing, so the current one is left alone.
    anim.call("remove", {"once"});
    EXPECT_EQ(items(anim.call("getNameList").dynamic()), (std::vector<platform::Dynamic>{"run"}));
    // Destroyed while both recorders are still alive, since the animation controller holds
    // functions that point to them.
    sprite->destroy();
}

TEST(EngineProperties, GroupsShadersAndPostProcessesByName) {
    // A group's members through its untyped face; a sprite group's members through its inner group.
    auto group = std::make_shared<group::FlxGroup>(2);
    auto a = std::make_shared<FlxBasic>();
    auto b = std::make_shared<FlxBasic>();
    group->add(a);
    group->add(b);
    ObjectRef g(group);
    EXPECT_EQ(g.call("rawAt", {1}).asObject(), ObjectRef(b));
    EXPECT_EQ(g.call("basicAt", {0}).asObject(), ObjectRef(a));
    // An index past the end gives null and does not throw.
    EXPECT_TRUE(g.call("rawAt", {5}).isNull());
    Recorder each;
    // With b killed, one living member is left, which gives the single call expected below.
    b->kill();
    g.call("forEachBasic", {each.fn(), false, 1});  // the living only
    EXPECT_EQ(each.calls, 1);
    EXPECT_EQ(g.get("_destroyed").dynamic(), platform::Dynamic(false));
    EXPECT_THROW(g.set("_marker", 1), platform::Error);

    auto sprites = std::make_shared<group::FlxSpriteGroup>(10, 20);
    ObjectRef sg(sprites);
    ObjectRef groups = ObjectRef::ofClass("flixel.group.FlxTypedGroup");
    // A sprite group resolves to its inner group, a plain group to itself, and anything that is no
    // group, such as a lone sprite, to null.
    EXPECT_EQ(groups.callWith("resolveGroup", {reflect::Value(sg)}).asObject(), ObjectRef(sprites->group));
    EXPECT_EQ(groups.callWith("resolveGroup", {reflect::Value(g)}).asObject(), g);
    EXPECT_TRUE(groups.callWith("resolveGroup", {reflect::Value(ObjectRef(a))}).isNull());
    EXPECT_TRUE(
        groups.callWith("resolveGroup", {reflect::Value(ObjectRef(std::make_shared<FlxSprite>()))}).isNull());
    auto member = std::make_shared<FlxSprite>(1, 2);
    // Applies the group's position without adding: 1 + 10 = 11 and 2 + 20 = 22. This sprite is not
    // in the members list, which is why the length checked further down is 1.
    sg.callWith("preAdd", {reflect::Value(ObjectRef(member))});
    EXPECT_EQ(member->x, 11);  // moved by the group's position
    EXPECT_EQ(member->y, 22);
    // Members added by name are placed by the group and listed in its own list.
    auto placed = std::make_shared<FlxSprite>(1, 1);
    sg.callWith("add", {reflect::Value(ObjectRef(placed))});
    EXPECT_EQ(placed->x, 11);
    ObjectRef listed = sg.get("members").asObject();
    ASSERT_EQ(listed.get("length").toNumber(), 1);
    EXPECT_EQ(listed.call("get", {0}).asObject(), ObjectRef(placed));
    EXPECT_EQ(sg.get("innerGroup").asObject(), ObjectRef(sprites->group));
    Recorder texts;
    // The same recorder serves both type filters, so its count goes from 0 to 1 when the second
    // one matches the sprite.
    sg.call("forEachOfType", {"flixel.text.FlxText", texts.fn()});
    EXPECT_EQ(texts.calls, 0);  // a plain sprite is no text
    sg.call("forEachOfType", {"flixel.FlxSprite", texts.fn()});
    EXPECT_EQ(texts.calls, 1);
    // An unregistered class name is an error, unlike a registered one that matches no member.
    EXPECT_THROW(sg.call("forEachOfType", {"flixel.NoSuchClass", texts.fn()}), platform::Error);
    sg.callWith("remove", {reflect::Value(ObjectRef(placed))});
    // Removal subtracts the offset again: 11 - 10 = 1.
    EXPECT_EQ(placed->x, 1);  // back out of the group's space

    // The default shader's parameters read and write as lists of values.
    ObjectRef shader = Registry::findClass("flixel.graphics.tile.FlxGraphicsShader")->create({});
    ASSERT_TRUE(shader);
    EXPECT_GE(shader.get("alphaIndex").toNumber(), 0);
    // Both numbers have exact binary forms, so they can be compared for equality after the round
    // trip.
    shader.set("alpha", platform::Dynamic(platform::DynamicArray{0.5, 0.25}));
    EXPECT_EQ(items(shader.get("alpha").dynamic()), (std::vector<platform::Dynamic>{0.5, 0.25}));
    auto shaderObject = shader.as<graphics::tile::FlxGraphicsShader>();
    // Guards both the typed pointer and its parameter before they are dereferenced.
    ASSERT_TRUE(shaderObject && shaderObject->alpha);
    EXPECT_EQ(shaderObject->alpha->value, (std::vector<double>{0.5, 0.25}));
    EXPECT_THROW(shader.set("alpha", 1), platform::Error);  // a list, not a number
    ObjectRef shaders = ObjectRef::ofClass("flixel.graphics.tile.FlxGraphicsShader");
    EXPECT_EQ(shaders.call("withFragmentHeader", {"void main() {}"}).dynamic(),
              platform::Dynamic("void main() {}"));  // no "#pragma header": unchanged

    // The inert post-process takes every call.
    ObjectRef post = Registry::findClass("flixel.effects.postprocess.PostProcess")->create({"shader.frag"});
    ASSERT_TRUE(post);
    post.call("update", {0.1});
    post.call("setUniform", {"amount", 2});
    post.callWith("enable", {});
    post.callWith("render", {reflect::Value(Registry::findClass("openfl.geom.Rectangle")->create({}))});

    // A bitmap class made by name, its maker a function value the engine calls with the size.
    Recorder maker;
    ObjectRef cls = Registry::findClass("flixel.graphics.FlxBitmapClass")->create({"dots", maker.fn()});
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls.get("name").dynamic(), platform::Dynamic("dots"));
    auto made = cls.as<graphics::FlxBitmapClass>();
    // The wrapped function must be set before it is called; an empty one would throw.
    ASSERT_TRUE(made && made->make);
    // Calls the C++ side directly, which shows that the function given by name was turned into a
    // native callable and that the two numbers reach it as arguments.
    made->make(3, 4);
    EXPECT_EQ(maker.calls, 1);
    EXPECT_EQ(maker.last, (std::vector<platform::Dynamic>{3, 4}));
    EXPECT_TRUE(cls.get("make").dynamic().isFunction());
}
