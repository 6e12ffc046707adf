/*
 * Checks the helpers of U that work on plain values and objects, without starting a game: tile
 * layers, key names, overlap and placement, clearing and copying arrays, and field lookup by name.
 * Many of the tests walk a table of inputs and expected results, streaming the input into the
 * failure message so that the broken row can be found. Points handed out by the helpers are
 * returned to their pool with put() once they have been read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/addons/ui/U.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/reflect/Registry.h"
#include "platform/display/BitmapData.h"

using flixel::FlxObject;
using flixel::FlxSprite;
using flixel::addons::ui::U;

TEST(UTileLayers, BitmapsAndBitStrings) {
    platform::BitmapData bmp(2, 2, true, 0xFF000000u);
    bmp.setPixel32(0, 0, 0xFFFF0000u);
    // The pixel is compared without its alpha while the colour asked for is taken as given:
    // 0xFF0000 finds the pixel stored as 0xFFFF0000, but asking for 0xFFFF0000 finds nothing.
    EXPECT_EQ(U::bmpToArrayIntLayer(0xFF0000, bmp), (std::vector<int32_t>{1, 0, 0, 0}));
    EXPECT_EQ(U::bmpToArrayIntLayer(static_cast<int32_t>(0xFFFF0000u), bmp),
              (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(U::bmpToCSVLayer(0xFF0000, bmp), "1, 0\n0, 0");

    EXPECT_EQ(U::splitBitString("01\n10"), (std::vector<int32_t>{0, 1, 1, 0}));
    // Just the newline is dropped. The carriage return counts as a cell and, being no digit, reads
    // as 0, so this text gives five values instead of four.
    EXPECT_EQ(U::splitBitString("01\r\n10"), (std::vector<int32_t>{0, 1, 0, 1, 0}));
    EXPECT_EQ(U::splitBitString("2x9"), (std::vector<int32_t>{2, 0, 9}));
    struct Case {
        std::string text;
        double x, y;
    };
    // The first row is the ordinary case, 4 characters by 3 rows. A text without a line break
    // measures 0 x 0, the same as the empty text.
    const Case dims[] = {{"0101\n1010\n0000", 4, 3}, {"0101", 0, 0}, {"0\n1", 0, 2}, {"", 0, 0}};
    for (const Case& c : dims) {
        platform::Point p = U::bitStringDimensions(c.text);
        EXPECT_EQ(p.x, c.x) << c.text;
        EXPECT_EQ(p.y, c.y) << c.text;
    }
}

TEST(UKeyNames, BothTablesAndTheirDifferences) {
    struct Case {
        std::string in, out;
    };
    // Lower-case input is accepted. Text that has no entry comes back in capitals, as "n*" does,
    // while "N/" is known and becomes NUMDIV. Empty text gives a single space.
    const Case toKey[] = {{"bk", "BACKSPACE"}, {"N5", "NUM5"},   {"q", "Q"},       {"f1", "F1"},
                          {"", " "},           {"*", "NUMMULT"}, {"`", "ACCENT"},  {"\"", "QUOTE"},
                          {"10", "TEN"},       {"n*", "N*"},     {"N/", "NUMDIV"}, {"ec", "ESCAPE"},
                          {"\\", "BACKSLASH"}, {"Up", "UP"}};
    for (const Case& c : toKey) EXPECT_EQ(U::getFlxKeyTextFromShortText(c.in), c.out) << c.in;
    // The two tables are not inverses: numMult shortens to "N*", which the table above leaves as
    // "N*" instead of turning it back into NUMMULT. Both "esc" and "ESCAPE" shorten to EC.
    const Case toShort[] = {{"backspace", "BK"}, {"esc", "EC"}, {"ESCAPE", "EC"}, {"numMult", "N*"},
                            {"a", "A"},          {"null", " "}, {"accent", "`"},  {"num0", "N0"},
                            {"TEN", "10"},       {"f12", "F12"}};
    for (const Case& c : toShort) EXPECT_EQ(U::getShortTextFromFlxKeyText(c.in), c.out) << c.in;
}

namespace {

// A temporary made by *box(...) lives until the end of the full expression, which is long enough
// for the call that takes it by reference.
std::shared_ptr<FlxObject> box(double x, double y, double w, double h) {
    return std::make_shared<FlxObject>(x, y, w, h);
}

}  // namespace

TEST(UGeometry, OverlapTests) {
    // Touching edges count as overlap: the first box ends at 0 + 10 = 10, just where the second
    // begins. Half a pixel more parts them.
    EXPECT_TRUE(U::aabb_test(*box(0, 0, 10, 10), *box(10, 0, 10, 10)));
    EXPECT_FALSE(U::aabb_test(*box(0, 0, 10, 10), *box(10.5, 0, 10, 10)));
    EXPECT_FALSE(U::aabb_test(*box(0, 0, 10, 10), *box(0, 11, 10, 10)));
    // The factors scale the sizes before the test, so a gap of 2 closes at 1.5 and touching boxes
    // part at 0.5.
    EXPECT_TRUE(U::aabb_test_mult(*box(0, 0, 10, 10), *box(12, 0, 10, 10), 1.5, 1));
    EXPECT_FALSE(U::aabb_test_mult(*box(0, 0, 10, 10), *box(12, 0, 10, 10)));
    EXPECT_FALSE(U::aabb_test_mult(*box(0, 0, 10, 10), *box(10, 0, 10, 10), 0.5, 1));

    struct Circles {
        double x1, y1, r1, x2, y2, r2;
        bool meet;
    };
    // Against the sum of the squared radii: 3 and 4 reach 5, not 7.
    const Circles circles[] = {{0, 0, 3, 5, 0, 4, true},     {0, 0, 3, 7, 0, 4, false},
                               {0, 0, 3, 5.01, 0, 4, false}, {0, 0, 3, 3, 4, 4, true},
                               {1, 1, 0, 1, 1, 0, true},     {0, 0, 2, 0, 10, 2, false}};
    for (const Circles& c : circles)
        EXPECT_EQ(U::circle_test(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2), c.meet) << c.x2 << "," << c.y2;
    // A point on the rim is inside: 9 + 16 = 25 equals 5 squared, while 4.1 makes 25.81.
    EXPECT_TRUE(U::point_circle_test(3, 4, 0, 0, 5));
    EXPECT_FALSE(U::point_circle_test(3, 4.1, 0, 0, 5));
}

TEST(UGeometry, PlacementDirectionsAndLocations) {
    auto ref = box(10, 10, 100, 50);
    auto obj = box(0, 0, 20, 10);
    // Half the spare room goes on each side: 10 + (100 - 20) / 2 = 50 and 10 + (50 - 10) / 2 = 30.
    U::center(*ref, *obj);
    EXPECT_EQ(obj->x, 50);
    EXPECT_EQ(obj->y, 30);
    auto onlyX = box(0, 0, 20, 10);
    U::center(*ref, *onlyX, true, false);
    EXPECT_EQ(onlyX->x, 50);
    EXPECT_EQ(onlyX->y, 0);

    // Each axis holds the sign of first minus second: 5 - 0 gives 1 and 0 - 9 gives -1.
    auto d = U::obj_direction(*box(5, 0, 1, 1), *box(0, 9, 1, 1));
    EXPECT_EQ(d->get_x(), 1);
    EXPECT_EQ(d->get_y(), -1);
    d->put();
    auto same = U::obj_direction(*box(3, 3, 1, 1), *box(3, 3, 1, 1));
    EXPECT_EQ(same->get_x(), 0);
    EXPECT_EQ(same->get_y(), 0);
    same->put();

    struct Dir {
        int x, y;
        std::string text;
    };
    // A bad y beside a known x gives empty text, as with (0, 2) and (1, -5); an x of 2 or -3 gives
    // NONE whatever the y.
    const Dir dirs[] = {{1, -1, "NE"}, {1, 0, "E"},    {1, 1, "SE"},   {0, -1, "N"},  {0, 0, "NONE"},
                        {0, 1, "S"},   {-1, -1, "NW"}, {-1, 0, "W"},   {-1, 1, "SW"}, {0, 2, ""},
                        {1, -5, ""},   {2, 0, "NONE"}, {-3, 7, "NONE"}};
    for (const Dir& c : dirs) EXPECT_EQ(U::dirStr(c.x, c.y), c.text) << c.x << "," << c.y;

    // Both ends are included and x runs fastest, so 0 to 1 on each axis gives four points, row by
    // row. A start beyond its end gives an empty list.
    auto locs = U::getLocList(0, 0, 1, 1);
    ASSERT_EQ(locs.size(), 4u);
    const double expected[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(locs[i]->get_x(), expected[i][0]);
        EXPECT_EQ(locs[i]->get_y(), expected[i][1]);
        locs[i]->put();
    }
    EXPECT_TRUE(U::getLocList(1, 0, 0, 0).empty());
}

TEST(UHousekeeping, ClearingDestroysWhatItHoldsAndKeepsTheArray) {
    using Thing = std::variant<std::shared_ptr<FlxSprite>, std::vector<std::shared_ptr<FlxSprite>>, int>;
    auto a = std::make_shared<FlxSprite>();
    auto b = std::make_shared<FlxSprite>();
    auto c = std::make_shared<FlxSprite>();
    std::vector<Thing> things{a, std::vector<std::shared_ptr<FlxSprite>>{b, c}, 7};
    std::vector<Thing>* same = &things;
    // Clearing goes into the nested vector and passes over the int. The test keeps its own
    // references to a, b and c so that it can look at them after the array has let go.
    U::clearArray(things);
    EXPECT_TRUE(things.empty());
    EXPECT_EQ(&things, same);
    for (const auto& s : {a, b, c}) EXPECT_FALSE(s->exists);

    auto d = std::make_shared<FlxSprite>();
    std::vector<std::shared_ptr<FlxSprite>> soft{d, nullptr};
    // The soft form empties the array without destroying its elements, and it has to cope with a
    // null entry.
    U::clearArraySoft(soft);
    EXPECT_TRUE(soft.empty());
    EXPECT_TRUE(d->exists);

    std::optional<std::vector<std::shared_ptr<FlxSprite>>> none;
    U::clearArray(none);  // a missing array: nothing happens
    EXPECT_FALSE(none);
}

TEST(UHousekeeping, CopiesAndFieldsByName) {
    const std::optional<std::vector<int32_t>> src = std::vector<int32_t>{1, 2, 3};
    auto copy = U::copy_shallow_arr_i(src);
    ASSERT_TRUE(copy);
    (*copy)[0] = 9;
    EXPECT_EQ((*src)[0], 1);
    EXPECT_FALSE(U::copy_shallow_arr_i(std::nullopt));
    const std::optional<std::vector<std::vector<int32_t>>> nested =
        std::vector<std::vector<int32_t>>{{1}, {2, 3}};
    // The inner vectors are copied too, so writing through the copy must leave the source's 2
    // alone.
    auto deep = U::copy_arr_arr_i(nested);
    (*deep)[1][0] = 8;
    EXPECT_EQ((*nested)[1][0], 2);
    auto sprite = std::make_shared<FlxSprite>();
    const std::optional<std::vector<std::shared_ptr<FlxSprite>>> shared = std::vector{sprite};
    EXPECT_EQ((*U::copy_shallow_arr(shared))[0], sprite);  // elements shared, not copied

    auto rec = std::make_shared<platform::DynamicRecord>();
    rec->set("f", 5);
    rec->set("g", platform::Dynamic());
    flixel::reflect::ObjectRef obj(rec);
    EXPECT_EQ(U::field(obj, "f", 1).toNumber(), 5);
    // A field that is present but null gets the default, just like the missing "h". A null object
    // gives null even though a default was passed.
    EXPECT_EQ(U::field(obj, "g", 1).toNumber(), 1);
    EXPECT_EQ(U::field(obj, "h", 1).toNumber(), 1);
    EXPECT_TRUE(U::field(flixel::reflect::ObjectRef(), "f", 1).isNull());
    sprite->alpha = 0.25;
    EXPECT_DOUBLE_EQ(U::field(flixel::reflect::ObjectRef(sprite), "alpha").toNumber(), 0.25);
    EXPECT_EQ(U::field(flixel::reflect::ObjectRef(sprite), "noSuchField", "d").dynamic().asString(), "d");
}
