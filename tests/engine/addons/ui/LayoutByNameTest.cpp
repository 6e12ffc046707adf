/*
 * Reaches the UI library the way a script would, through class, method and field names in the
 * reflection registry instead of C++ calls. Classes are looked up for their static members or to
 * create an object, and results come back as Value, which holds plain data, a record, a list
 * handle or an object handle. The tests then compare those results with the C++ objects behind
 * them or with painted pixels. Several classes keep static state, such as the nine-slice use
 * counts and the font map, so the tests reset it around their checks. A few names are expected to
 * be absent or to refuse their arguments.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxMultiGamepadAnalogStick.h"
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUIDropDownMenu.h"
#include "engine/addons/ui/FlxUIRadioGroup.h"
#include "engine/addons/ui/FontFixer.h"
#include "engine/reflect/Registry.h"
#include "platform/display/BitmapData.h"
#include "tests/engine/addons/ui/LoaderFixture.h"

using flixel::reflect::ListRef;
using flixel::reflect::MethodRef;
using flixel::reflect::ObjectRef;
using flixel::reflect::Registry;
using flixel::reflect::Value;
using platform::Dynamic;

namespace {

// A handle on the class itself, for static methods and fields. EXPECT is used because gtest's
// ASSERT macros return without a value and so cannot stand in a function that returns one.
ObjectRef statics(const char* cls) {
    ObjectRef s = ObjectRef::ofClass(std::string("flixel.addons.ui.") + cls);
    EXPECT_FALSE(s.isNull()) << cls;
    return s;
}

// Creates an object through the registered constructor. An unknown class is reported and gives
// back an empty handle instead of following the null pointer, so the caller can still stop with
// its own assertion.
ObjectRef make(const char* cls, const std::vector<Dynamic>& args = {}) {
    const auto* info = Registry::findClass(std::string("flixel.addons.ui.") + cls);
    EXPECT_NE(info, nullptr) << cls;
    return info ? info->create(args) : ObjectRef();
}

// The list behind a returned value, as a shared pointer. Where the list might be missing, callers
// assert on it before reading.
std::shared_ptr<ListRef> listOf(const Value& v) {
    return v.asObject().as<ListRef>();
}

}  // namespace

using LayoutByNameTest = LoaderFixture;

// The layout engine is reached by name: a layout made from document text, its widgets as sprites,
// and the readers the layouts reach only by name (the bitmap rectangle and the scale readers).
TEST_F(LayoutByNameTest, TheLayoutEngineByName) {
    // The left half is blue and the right half green, so a pixel tells which part of the sheet was
    // cut out.
    putImage("gfx/sheet.png", 20, 10, 0xFF0000FFu, 0xFF00FF00u);
    ObjectRef ui = make("FlxUI", {Dynamic(R"(<data><text name="title" x="5" y="6" text="Hi"/>
        <definition name="big" size="20"/></data>)")});
    ASSERT_FALSE(ui.isNull());
    const Value title = ui.call("getAsset", {"title"});
    ASSERT_TRUE(title.isObject());
    EXPECT_EQ(title.asObject().get("text").dynamic().asString(), "Hi");
    EXPECT_EQ(title.asObject().get("x").toNumber(), 5);
    EXPECT_TRUE(ui.call("hasAsset", {"title"}).dynamic().asBool());
    EXPECT_TRUE(ui.call("getAsset", {"none"}).isNull());
    auto all = listOf(ui.call("getAllAssets"));
    ASSERT_TRUE(all);
    bool found = false;
    // The comparison asks for the very same object, not for one with equal fields, so the list has
    // to hand out the widget that getAsset gave.
    for (int32_t i = 0; i < all->length(); ++i) found = found || all->get(i).asObject() == title.asObject();
    EXPECT_TRUE(found) << "the layout's widgets, as the sprites they are";
    // Definitions read back as their element's text.
    EXPECT_NE(ui.call("getDefinition", {"big"}).dynamic().asString().find("size=\"20\""), std::string::npos);
    EXPECT_TRUE(ui.call("getDefinition", {"none"}).isNull());

    // Methods that take an element in C++ are given its text here, and the text is parsed on the
    // way in.
    EXPECT_DOUBLE_EQ(ui.call("_loadScaleX", {R"(<s scale_x="1.5"/>)"}).toNumber(), 1.5);
    // The 3 is the default, returned because the element has no scale_y.
    EXPECT_DOUBLE_EQ(ui.call("_loadScaleY", {"<s/>", 3}).toNumber(), 3);
    // A percentage is taken of the screen width: half of 1280 is 640.
    EXPECT_EQ(ui.call("_loadWidth", {R"(<t width="50%"/>)"}).toNumber(), 640);
    // Called on the class, without a layout. The string is x, y, width, height, so x 10 starts the
    // cut at the first green column.
    const Value rect =
        ObjectRef::ofClass("flixel.addons.ui.FlxUI").call("_loadBitmapRect", {"sheet", "10,0,5,4"});
    auto bmp = rect.asObject().as<platform::BitmapData>();
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->width(), 5);
    EXPECT_EQ(bmp->getPixel32(0, 0), 0xFF00FF00u);  // the right half of the sheet
    // Three numbers do not make a rectangle, so the result is null and not a picture of some
    // assumed height.
    EXPECT_TRUE(statics("FlxUI").call("_loadBitmapRect", {"sheet", "1,2,3"}).isNull());
    // A rectangle past the bitmap's side limit is refused, GL context or not.
    EXPECT_TRUE(statics("FlxUI").call("_loadBitmapRect", {"sheet", "0,0,20000,4"}).isNull());

    // The text is split at the operator. The operand comes back as a number, not as the text "4".
    const Value op = ui.call("_getOperation", {"width+4"});
    ASSERT_TRUE(op.dynamic().isRecord());
    EXPECT_EQ(op.dynamic().asRecord().get("op").asString(), "+");
    EXPECT_EQ(op.dynamic().asRecord().get("operand").asFloat(), 4);
    // The null and the 12 are passed as width and height. The 12 replaces the element's 8 as
    // min_height and also becomes max_height, while the null leaves the element's own min_width of
    // 30.
    const Value bounds =
        ui.call("calcMaxMinSize", {R"(<t><min_size width="30" height="8"/></t>)", nullptr, 12});
    ASSERT_TRUE(bounds.dynamic().isRecord());
    EXPECT_EQ(bounds.dynamic().asRecord().get("min_width").asFloat(), 30);
    EXPECT_EQ(bounds.dynamic().asRecord().get("min_height").asFloat(), 12);
    EXPECT_EQ(bounds.dynamic().asRecord().get("max_height").asFloat(), 12);
    // An element without size limits gives null, not a record of defaults, so a caller has to test
    // before reading fields.
    EXPECT_TRUE(ui.call("calcMaxMinSize", {"<t/>"}).isNull());
    // A malformed element is an error naming the element, not a crash.
    EXPECT_THROW(ui.call("_loadScaleX", {"<s"}), platform::Error);

    // Set through the method and read back through the field, where the map of variables appears
    // as a record.
    ui.call("setVariable", {"mode", "easy"});
    EXPECT_EQ(ui.get("_variable_index").dynamic().asRecord().get("mode").asString(), "easy");
    // This layout was never added to a screen, so the test ends it itself.
    ui.as<flixel::addons::ui::FlxUI>()->destroy();
}

// The nine-slice painter's statics: the rectangle reader, the painting of a whole grid and of
// named regions, one section and a fill, and the use counts they leave.
TEST_F(LayoutByNameTest, NineSliceStaticsPaint) {
    using flixel::addons::ui::FlxUI9SliceSprite;
    // The use counts are static and outlive a test. Counts left by an earlier one would mix with
    // those read below.
    FlxUI9SliceSprite::resetStatics();
    putImage("images/frame.png", 12, 12, 0xFFFF0000u);
    ObjectRef slice = statics("FlxUI9SliceSprite");
    // The order is x, y, width, height, unlike a nine-slice grid, which gives four edges.
    const Value r = slice.call("getRectFromString", {"1,2,30,40"});
    EXPECT_EQ(r.asObject().get("width").toNumber(), 30);
    EXPECT_EQ(r.asObject().get("y").toNumber(), 2);
    EXPECT_TRUE(slice.call("getRectFromString", {"1,2"}).isNull());

    // Starts fully transparent, so any red found later was painted by the call.
    auto canvas = std::make_shared<platform::BitmapData>(40, 30, true, 0);
    ObjectRef size = Registry::findClass("flixel.math.FlxRect")->create({0, 0, 40, 30});
    // callWith is used where arguments are object handles, call where they are plain data. The
    // edges 4, 4, 8, 8 cut the 12 x 12 frame into nine pieces of 4 x 4. On 40 x 30 the corners
    // keep that size and the middle becomes 32 x 22.
    const Value id = slice.callWith(
        "paintScale9", {Value(ObjectRef(canvas)), Value("assets/images/frame.png"),
                        Value(platform::Dynamic(platform::DynamicArray{4, 4, 8, 8})), Value(size)});
    EXPECT_FALSE(id.dynamic().asString().empty());
    // The first and the last pixel of the canvas, which belong to opposite corner pieces, show
    // that the painting reaches both ends.
    EXPECT_EQ(canvas->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(canvas->getPixel32(39, 29), 0xFFFF0000u);
    // The returned id is the key of the use count. Its subKeys hold one entry for each of the nine
    // pieces.
    const Dynamic counts = slice.get("cacheCounter").dynamic();
    ASSERT_TRUE(counts.isRecord());
    EXPECT_EQ(counts.asRecord().get(id.dynamic().asString()).asRecord().get("subKeys").size(), 9u);

    // Named regions: only the top-left corner, from a record of [x, y, width, height].
    auto part = std::make_shared<platform::BitmapData>(40, 30, true, 0);
    slice.callWith(
        "paintCompoundBitmap",
        {Value(ObjectRef(part)), Value("assets/images/frame.png"),
         Value(flixel::reflect::record({{"top.left", Dynamic(platform::DynamicArray{0, 0, 4, 4})}})),
         Value(Registry::findClass("flixel.math.FlxRect")->create({0, 0, 40, 30}))});
    // Pixel 3, 3 is the last one inside the 4 x 4 corner. The pixel in the middle stays 0 because
    // no region was named for it.
    EXPECT_EQ(part->getPixel32(3, 3), 0xFFFF0000u);
    EXPECT_EQ(part->getPixel32(20, 20), 0u);
    // A region has to be an array of four numbers. The bare 3 ends in a platform::Error that the
    // caller can catch.
    EXPECT_THROW(
        slice.callWith("paintCompoundBitmap",
                       {Value(ObjectRef(part)), Value("x"), Value(flixel::reflect::record({{"top", 3}})),
                        Value(Registry::findClass("flixel.math.FlxRect")->create({0, 0, 4, 4}))}),
        platform::Error);

    // A 2 x 2 piece repeated over a 4 x 4 area needs two copies each way, and 0x11 is the flag
    // value for tiling both ways.
    auto piece = std::make_shared<platform::BitmapData>(2, 2, true, 0xFF00FF00u);
    auto fill = std::make_shared<platform::BitmapData>(8, 8, true, 0);
    slice.callWith(
        "bitmapFillRect",
        {Value(ObjectRef(fill)), Value(Registry::findClass("openfl.geom.Rectangle")->create({2, 2, 4, 4})),
         Value(ObjectRef(piece)), Value(0x11)});
    EXPECT_EQ(fill->getPixel32(2, 2), 0xFF00FF00u);
    // The area starts at 2 and is 4 wide, so 5 is its last pixel and 6 the first one outside,
    // which must stay clear.
    EXPECT_EQ(fill->getPixel32(5, 5), 0xFF00FF00u);
    EXPECT_EQ(fill->getPixel32(6, 6), 0u);
    // Leaves no counts for later tests, and shows that the field reads as null once reset, not as
    // an empty record.
    FlxUI9SliceSprite::resetStatics();
    EXPECT_TRUE(slice.get("cacheCounter").isNull());
}

// The library's records and helpers: element readers take document text, maps read as records,
// and the file-path readers are not reachable.
TEST_F(LayoutByNameTest, RecordsAndHelpersByName) {
    const Value border =
        statics("BorderDef").call("fromXML", {R"(<t border="outline" border_color="red"/>)"});
    EXPECT_EQ(border.asObject().get("style").toNumber(), 2);
    // Opaque colours have the top bit set, so as a signed 32-bit number this one is negative. The
    // cast brings it back to the form it is written in.
    EXPECT_EQ(static_cast<uint32_t>(border.asObject().get("color").dynamic().asInt()), 0xFFFF0000u);
    const Value font = statics("FontDef").call("fromXML", {R"(<t size="14"/>)"});
    EXPECT_EQ(font.asObject().get("size").toNumber(), 14);
    EXPECT_GE(statics("FontDef").get("EXTENSIONS").dynamic().size(), 1u);

    // The font map is static, so it is cleared first; otherwise the null check would depend on
    // which tests ran before.
    flixel::addons::ui::FontFixer::reset();
    EXPECT_TRUE(statics("FontFixer").get("name2File").isNull());
    statics("FontFixer").call("init");
    statics("FontFixer").call("add", {"assets/fonts/x.ttf", "Ex"});
    EXPECT_TRUE(statics("FontFixer").get("name2File").dynamic().isRecord());
    // Reset through the registry this time, which has to drop the same map that init and add
    // filled.
    statics("FontFixer").call("reset");
    EXPECT_TRUE(statics("FontFixer").get("name2File").isNull());

    // Names and labels are in opposite order: "a" comes before "b", but "zeta" after "alpha". The
    // two sorts therefore give -1 and 1, and a sort that looked at the wrong field would show.
    ObjectRef a = make("StrNameLabel", {"a", "zeta"});
    ObjectRef b = make("StrNameLabel", {"b", "alpha"});
    EXPECT_EQ(statics("StrNameLabel").callWith("sortByName", {Value(a), Value(b)}).toNumber(), -1);
    EXPECT_EQ(statics("StrNameLabel").callWith("sortByLabel", {Value(a), Value(b)}).toNumber(), 1);
    const ObjectRef copied = a.call("copy").asObject();
    ASSERT_FALSE(copied.isNull());
    // The copy has equal contents but is an object of its own, so changing it leaves the first one
    // alone.
    EXPECT_FALSE(copied == a);
    EXPECT_EQ(copied.get("label").dynamic().asString(), "zeta");
    // Zero is a real setting. Only -1 and null are tried here as the marks of a value that was not
    // set, so a test for "not zero" would be wrong.
    EXPECT_TRUE(statics("TooltipStyleDef").call("isSet", {0}).dynamic().asBool());
    EXPECT_FALSE(statics("TooltipStyleDef").call("isSet", {-1}).dynamic().asBool());
    EXPECT_FALSE(statics("TooltipStyleDef").call("isSet", {nullptr}).dynamic().asBool());

    ObjectRef u = statics("U");
    EXPECT_EQ(u.call("xml_i", {R"(<t n="42"/>)", "n"}).toNumber(), 42);
    // Text that is not a hex number gives the last argument, 7, and raises no error.
    EXPECT_EQ(u.call("parseHex", {"nope", false, true, 7}).toNumber(), 7);
    EXPECT_EQ(u.call("FU_", {"one two"}).dynamic().asString(), "One Two");
    EXPECT_FALSE(u.call("xml", {"no_such_layout"}).dynamic().isString());
    // Looks each name up without calling it, so the check touches no file even if a name were to
    // be registered.
    for (const char* path : {"readXml", "readAccess", "writeXml"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(MethodRef(u, path).exists());
    }
}

// Widgets' members by name: choices as list handles, pictures as keys or sprites, the stick and
// the controller choice as records, typed text through the field's own handler.
TEST_F(LayoutByNameTest, WidgetMembersByName) {
    ObjectRef menu(std::make_shared<flixel::addons::ui::FlxUIDropDownMenu>());
    // The true makes the ids the positions, counted from 0, instead of the labels. "two" therefore
    // gets the id "1", which is what the button lookups below use.
    const Value choices =
        statics("FlxUIDropDownMenu")
            .call("makeStrIdLabelArray", {Dynamic(platform::DynamicArray{"one", "two", "three"}), true});
    ASSERT_EQ(listOf(choices)->length(), 3);
    menu.callWith("setData", {choices});
    EXPECT_EQ(listOf(menu.get("list"))->length(), 3);
    // Each entry's button carries the id as its name, which is how getBtnById can find it.
    const Value second = listOf(menu.get("list"))->get(1);
    EXPECT_EQ(second.asObject().get("name").dynamic().asString(), "1");
    EXPECT_EQ(menu.call("getBtnById", {"1"}).asObject().get("name").dynamic().asString(), "1");
    // Both ways lead to the same button object, not to two handles on copies.
    EXPECT_EQ(menu.call("getBtnById", {"1"}).asObject(), second.asObject());
    EXPECT_FALSE(menu.call("isOpen").dynamic().asBool());
    // Calls the header button's handler directly; on a closed menu it opens the list.
    menu.call("onDropdown");
    EXPECT_TRUE(menu.call("isOpen").dynamic().asBool());

    auto group = std::make_shared<flixel::addons::ui::FlxUIRadioGroup>(
        0, 0, std::vector<std::string>{"a", "b"}, std::vector<std::string>{"A", "B"});
    ObjectRef radios(group);
    EXPECT_EQ(listOf(radios.call("getRadios"))->length(), 2);
    // One field takes either an asset key or a sprite. Text is kept as the key and null clears it,
    // while a number is neither and is refused with an error.
    radios.set("_box_asset", "assets/images/box.png");
    EXPECT_EQ(radios.get("_box_asset").dynamic().asString(), "assets/images/box.png");
    radios.set("_box_asset", nullptr);
    EXPECT_TRUE(radios.get("_box_asset").isNull());
    EXPECT_THROW(radios.set("_box_asset", 3), platform::Error);

    using Stick = flixel::addons::ui::FlxMultiGamepadAnalogStick;
    // Built with no controller, so the stick can be set up and read but never counts as pressed.
    ObjectRef stick(std::make_shared<Stick>(nullptr, Stick::StickInput{}));
    // Setting the name stores what it stands for, and reading gives a record instead of the text:
    // "y" becomes axis 1 and "minus" becomes positive = false.
    stick.set("sInput", "right_analog_stick_y_minus");
    const Dynamic s = stick.get("sInput").dynamic();
    ASSERT_TRUE(s.isRecord());
    EXPECT_EQ(s.asRecord().get("axis").asInt(), 1);
    EXPECT_FALSE(s.asRecord().get("positive").asBool());
    const Dynamic named =
        statics("FlxMultiGamepadAnalogStick").call("getStickInput", {"RIGHT_ANALOG_STICK_Y_MINUS"}).dynamic();
    EXPECT_EQ(named.asRecord().get("id").asInt(), s.asRecord().get("id").asInt()) << "names in any case";
    // An unknown name clears the earlier choice, so the stick does not go on following the old
    // direction.
    stick.set("sInput", "bogus");
    EXPECT_TRUE(stick.get("sInput").isNull());
    EXPECT_FALSE(stick.call("checkPressed").dynamic().asBool());  // no controller

    ObjectRef field = make("FlxInputText", {0, 0, 150, "ab"});
    // Focus and caret are set before typing. Text goes in at the caret, so position 2 puts "cd"
    // after "ab".
    field.set("hasFocus", true);
    field.set("caretIndex", 2);
    field.call("onTextInput", {"cd"});
    EXPECT_EQ(field.get("text").dynamic().asString(), "abcd");
    EXPECT_EQ(field.call("textLength").toNumber(), 4);
    // Typing has moved the caret to the end, so backspace removes the "d".
    field.call("onKeyDown", {8});  // backspace
    EXPECT_EQ(field.get("text").dynamic().asString(), "abc");
    EXPECT_TRUE(statics("FlxInputText").call("compileFilter", {"[a-z]"}).isObject());

    const ObjectRef typed = statics("FlxUITypedButton");
    // Strings appear without quotes, so the text of an array of strings cannot be told from that
    // of other values that print alike.
    EXPECT_EQ(typed.call("keyText", {Dynamic(platform::DynamicArray{"a", "b"})}).dynamic().asString(),
              "[a,b]");
    EXPECT_EQ(typed.call("keyText", {Dynamic(platform::DynamicArray{1, 2})}).dynamic().asString(), "[1,2]");
    // Arrays inside arrays get brackets of their own, and a null element is written out, so it
    // still takes its place in the text.
    EXPECT_EQ(
        typed.call("keyText", {Dynamic(platform::DynamicArray{Dynamic(platform::DynamicArray{4}), nullptr})})
            .dynamic()
            .asString(),
        "[[4],null]");
    // Null in place of the array gives the word "null" and not an empty string or "[]".
    EXPECT_EQ(typed.call("keyText", {nullptr}).dynamic().asString(), "null");
}
