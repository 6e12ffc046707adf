/*
 * Creates bars, buttons, draw styles and tilemaps from their class names, works them through
 * string-named members and checks that the C++ objects behind them change to match. Instances come
 * from Registry::findClass(...)->create(...) and are used through ObjectRef's get, set and call,
 * while class-level members go through ObjectRef::ofClass. The bar and button tests also take a
 * typed pointer to the same object, so a write on one side can be read on the other. Writes and
 * calls that must be refused are expected to raise platform::Error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/input/FlxInput.h"
#include "engine/tile/FlxBaseTilemap.h"
#include "engine/ui/FlxBar.h"
#include "engine/ui/FlxButton.h"
#include "platform/display/BitmapData.h"
#include "tests/engine/reflect/ByNameTable.h"

using namespace bynametable;

TEST(WidgetProperties, BarSizesCallbacksAndFramesByName) {
    ObjectRef bar = Registry::findClass("flixel.ui.FlxBar")->create({0, 0, 0, 50, 5});
    ASSERT_TRUE(bar);
    // Both names refer to one object, so values read by name can be compared with its real
    // members.
    auto own = bar.as<flixel::ui::FlxBar>();
    EXPECT_EQ(bar.get("barWidth").toNumber(), 50);
    EXPECT_EQ(bar.get("barHeight").toNumber(), 5);
    EXPECT_THROW(bar.set("barWidth", 80), platform::Error);  // the images keep their size

    // The callbacks capture these counters by reference, so the counters must outlive any change
    // to the bar's value.
    int emptied = 0;
    int filled = 0;
    bar.set("emptyCallback", Dynamic::function([&](const std::vector<Dynamic>&) {
                ++emptied;
                return Dynamic();
            }));
    bar.set("filledCallback", Dynamic::function([&](const std::vector<Dynamic>&) {
                ++filled;
                return Dynamic();
            }));
    // The two writes visit both ends of the range: after 0 and then 100, each callback has run
    // exactly once.
    bar.set("value", 0);
    bar.set("value", 100);
    EXPECT_EQ(emptied, 1);
    EXPECT_EQ(filled, 1);
    EXPECT_TRUE(bar.get("emptyCallback").dynamic().isFunction());

    // The fill rectangle and frames read by name are the bar's own.
    bar.call("createFilledBar", {static_cast<int32_t>(0xFF000000u), static_cast<int32_t>(0xFFFF0000u)});
    bar.set("value", 40);
    // MethodRef pairs the object with the method name first and makes the call as a separate step,
    // unlike bar.call.
    MethodRef(bar, "updateBar").call();
    ObjectRef rect = bar.call("filledBarRect").asObject();
    ASSERT_TRUE(rect);
    // identity() is compared with the member's address, so a returned copy with equal numbers
    // would fail here.
    EXPECT_EQ(rect.identity(), &own->filledBarRect());
    EXPECT_EQ(rect.get("width").toNumber(), own->filledBarRect().width);
    EXPECT_EQ(bar.call("filledBarPoint").asObject().identity(), &own->filledBarPoint());
    EXPECT_EQ(bar.get("frontFrames").asObject(), ObjectRef(own->get_frontFrames()));
    EXPECT_EQ(bar.get("backFrames").asObject(), ObjectRef(own->get_backFrames()));
    // The colour goes in as a signed 32-bit number, -16711936 for 0xFF00FF00, yet the key must
    // spell the unsigned hex digits.
    EXPECT_EQ(
        ObjectRef::ofClass("flixel.ui.FlxBar").call("hexKey", {static_cast<int32_t>(0xFF00FF00u)}).dynamic(),
        Dynamic("0xFF00FF00"));
    own->destroy();
}

TEST(WidgetProperties, ButtonInputsOffsetsAndEventsByName) {
    ObjectRef button = Registry::findClass("flixel.ui.FlxButton")->create({0, 0, "go"});
    ASSERT_TRUE(button);
    auto own = button.as<flixel::ui::FlxButton>();
    EXPECT_EQ(ObjectRef::ofClass("flixel.ui.FlxTypedButton").get("DEFAULT_GRAPHIC").dynamic(),
              Dynamic("flixel/images/ui/button.png"));

    // The label offsets are the button's own points: moved by name, the list itself not replaced.
    ObjectRef offsets = button.get("labelOffsets").asObject();
    ASSERT_EQ(offsets.get("length").toNumber(), 3);
    ObjectRef pressedOffset = offsets.call("get", {2}).asObject();
    EXPECT_EQ(pressedOffset, ObjectRef(own->labelOffsets[2]));
    pressedOffset.set("y", 9);
    EXPECT_EQ(own->labelOffsets[2]->get_y(), 9);
    EXPECT_THROW(button.set("labelOffsets", offsets), platform::Error);

    // A dynamic array is converted element by element into the member's typed vector, strings here
    // and int32_t values for mouseButtons.
    button.set("statusAnimations", Dynamic::array({"a", "b", "c"}));
    EXPECT_EQ(own->statusAnimations, (std::vector<std::string>{"a", "b", "c"}));
    button.set("mouseButtons", Dynamic::array({-1, -3}));
    EXPECT_EQ(own->mouseButtons, (std::vector<int32_t>{-1, -3}));

    // The button's own input, pressed by name, is what the button reports.
    ObjectRef input = button.get("input").asObject();
    ASSERT_TRUE(input);
    // No update runs between the press and the read, so the input is still in its just-pressed
    // state.
    input.call("press");
    EXPECT_TRUE(button.get("justPressed").dynamic().asBool());

    // The pressing input is any input object; anything else clears it.
    auto mouse = std::make_shared<flixel::input::FlxInput>(-1);
    button.set("currentInput", ObjectRef(mouse));
    EXPECT_EQ(own->currentInput, mouse);
    EXPECT_EQ(button.get("currentInput").asObject(), ObjectRef(mouse));
    // A number is no input object, so the pointer becomes null and the write does not throw,
    // unlike the write to labelOffsets above.
    button.set("currentInput", 3);
    EXPECT_EQ(own->currentInput, nullptr);

    // lastStatus starts at -1 and follows the status once a visible update has played it.
    EXPECT_EQ(button.get("lastStatus").toNumber(), -1);
    // This replaces the a, b, c list written earlier, because the update below plays the animation
    // that belongs to the current status.
    button.set("statusAnimations", Dynamic::array({"normal", "highlight", "pressed"}));
    own->update(0);
    EXPECT_EQ(button.get("lastStatus").toNumber(), own->get_status());
    EXPECT_EQ(button.get("_spriteLabel").asObject(), ObjectRef(own->label));

    // An event's callback written by name runs when the event fires.
    int clicks = 0;
    ObjectRef onUp = button.get("onUp").asObject();
    onUp.set("callback", Dynamic::function([&](const std::vector<Dynamic>&) {
                 ++clicks;
                 return Dynamic();
             }));
    onUp.call("fire");
    EXPECT_EQ(clicks, 1);
    own->destroy();
}

TEST(WidgetProperties, DrawStylesClipWhatIsDrawnByName) {
    auto sprite = std::make_shared<flixel::FlxSprite>();
    // The bitmap starts fully transparent, so a pixel the drawing does not reach reads back as 0.
    sprite->makeGraphic(10, 10, flixel::util::FlxColor(0u), true);
    ObjectRef style = Registry::findClass("flixel.util.DrawStyle")->create({});
    ASSERT_TRUE(style);
    EXPECT_TRUE(style.get("clipRect").isNull());
    style.set("clipRect", Registry::findClass("openfl.geom.Rectangle")->create({0, 0, 5, 10}));
    EXPECT_EQ(style.get("clipRect").asObject().get("width").toNumber(), 5);
    style.set("smoothing", false);

    ObjectRef util = ObjectRef::ofClass("flixel.util.FlxSpriteUtil");
    // Arguments are positional: the empty seventh Value leaves the line style out and keeps the
    // draw style in eighth place. The rectangle spans x 0 to 9 but the clip ends after x 4, so x =
    // 2 turns red and x = 7 stays 0.
    util.callWith("drawRect", {Value(ObjectRef(sprite)), Value(0), Value(0), Value(10), Value(10),
                               Value(static_cast<int32_t>(0xFFFF0000u)), Value(), Value(style)});
    EXPECT_EQ(sprite->get_pixels()->getPixel32(2, 5), 0xFFFF0000u);
    EXPECT_EQ(sprite->get_pixels()->getPixel32(7, 5), 0u);  // outside the clip
    // The number 5 in the draw style's place is not a style object, so the call is refused.
    EXPECT_THROW(util.callWith("drawRect", {Value(ObjectRef(sprite)), Value(0), Value(0), Value(1), Value(1),
                                            Value(0), Value(), Value(5)}),
                 platform::Error);

    // A missing thickness and colour take the defaults; the rest is kept.
    EXPECT_EQ(util.call("getDefaultLineStyle", {Dynamic()}).dynamic().toString(),
              "{ thickness : 1, color : -1 }");
    EXPECT_EQ(
        util.call("getDefaultLineStyle", {rec({{"thickness", 3}, {"miterLimit", 2}})}).dynamic().toString(),
        "{ thickness : 3, color : -1, miterLimit : 2 }");

    // Four walls around a camera's view.
    auto camera = std::make_shared<flixel::FlxCamera>(0, 0, 1280, 720);
    ObjectRef walls = ObjectRef::ofClass("flixel.util.FlxCollision")
                          .callWith("createCameraWall", {Value(ObjectRef(camera)), Value(true), Value(10)})
                          .asObject();
    ASSERT_TRUE(walls);
    EXPECT_EQ(walls.get("length").toNumber(), 4);
}

TEST(WidgetProperties, TileMapGridByName) {
    ObjectRef map = Registry::findClass("flixel.tile.FlxBaseTilemap")->create({});
    ASSERT_TRUE(map);
    // The base has no graphics: the load raises once the grid is in place.
    EXPECT_THROW(map.call("loadMapFromArray", {Dynamic::array({0, 1, 1, 0, 2, 1}), 3, 2, Dynamic()}),
                 platform::Error);
    // The six values lie three to a row, 0 1 1 above 0 2 1, and a tile's index is y * 3 + x.
    EXPECT_EQ(map.get("totalTiles").toNumber(), 6);
    EXPECT_EQ(numbers(map.get("_data")), (std::vector<double>{0, 1, 1, 0, 2, 1}));
    // The grid can be read by name but not replaced; changes go through methods such as
    // setTileByIndex.
    EXPECT_THROW(map.set("_data", Dynamic::array({1})), platform::Error);
    // The value 1 sits at indices 1, 2 and 5. A value found nowhere gives null, not an empty
    // array.
    EXPECT_EQ(numbers(map.call("getTileInstances", {1})), (std::vector<double>{1, 2, 5}));
    EXPECT_TRUE(map.call("getTileInstances", {7}).isNull());
    EXPECT_TRUE(map.call("setTileByIndex", {0, 5, false}).dynamic().asBool());
    EXPECT_EQ(numbers(map.call("getData")), (std::vector<double>{5, 1, 1, 0, 2, 1}));

    // A remap and a random replacement written by name act on the grid.
    map.set("customTileRemap", Dynamic::array({0, 7, 8}));
    // The remap list is indexed by tile value, so 1 becomes 7 and 2 becomes 8. Index 0 holds 5,
    // which lies past the end of the list and is kept; the random replacement below depends on
    // that 5.
    map.call("applyCustomRemap");
    EXPECT_EQ(map.call("getTile", {1, 0}).toNumber(), 7);
    map.call("setCustomTileMappings",
             {Dynamic(), Dynamic::array({5}), Dynamic::array({Dynamic::array({3, 4})}),
              Dynamic::function([](const std::vector<Dynamic>&) { return Dynamic(0.75); })});
    // Value 5 may turn into 3 or 4. The generator returns 0.75, and 0.75 * 2 choices = 1.5
    // truncates to position 1, so index 0 becomes 4.
    map.call("randomizeIndices");
    EXPECT_EQ(map.call("getTileByIndex", {0}).toNumber(), 4);
    EXPECT_EQ(ObjectRef::ofClass("flixel.tile.FlxBaseTilemap").get("offsetAutoTile").dynamic().size(), 256u);
    EXPECT_THROW(map.call("updateMap"), platform::Error);  // the concrete map's
}
