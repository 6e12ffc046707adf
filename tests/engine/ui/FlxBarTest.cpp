/*
 * Checks progress bars without launching a game: a test builds a bar, changes its value, range,
 * images or parent, and reads back the fill rectangle, the front frame or the composed pixels. The
 * render mode is a pair of global flags, switched before a bar is built. Bar images live in the
 * shared FlxG::bitmap cache under keys made from their size and colours, so the fixture empties it
 * after each test. No game loop runs here, so tests that follow a parent call update themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/ui/FlxBar.h"
#include "platform/Dynamic.h"
#include "platform/Error.h"
#include "platform/display/BitmapData.h"

using namespace flixel;
using flixel::ui::FlxBar;
using Dir = flixel::ui::FlxBarFillDirection;

namespace {

// Bars in either render mode; the bitmap cache and the mode flags go back as they were.
class BarTest : public ::testing::Test {
protected:
    void SetUp() override { useTile(true); }
    void TearDown() override {
        // Equal bars are handed the same cached image, so without this reset a later test could
        // find images left by an earlier one.
        FlxG::bitmap->reset();
        FlxG::renderTile = savedTile;
        FlxG::renderBlit = savedBlit;
    }
    // Sets both flags together so that they stay opposite.
    static void useTile(bool tile) {
        FlxG::renderTile = tile;
        FlxG::renderBlit = !tile;
    }
    // No parent is given, so the value moves only when a test sets it. With the defaults, 100
    // pixels cover a range of 100, and one unit of value is one pixel.
    static std::shared_ptr<FlxBar> bar(Dir dir = Dir::LEFT_TO_RIGHT, int w = 100, int h = 10, double min = 0,
                                       double max = 100) {
        return std::make_shared<FlxBar>(0, 0, dir, w, h, nullptr, "", min, max);
    }
    // Initialised when gtest constructs the fixture, which is before SetUp, so these hold the
    // flags from before useTile changed them.
    bool savedTile = FlxG::renderTile;
    bool savedBlit = FlxG::renderBlit;
};

struct Rect {
    double x, y, w, h;
};

}  // namespace

// Only whole divisions are shown, and the resulting length is rounded to a pixel. With 3 divisions
// on 100 pixels, value 50 reaches 1.5 divisions, so one is shown: 33.3 becomes 33. Value 67
// reaches 2.01, so two are shown: 66.7 becomes 67. Value 99 still shows two.
TEST_F(BarTest, FillLengthIsQuantisedIntoDivisions) {
    auto b = bar();
    b->set_numDivisions(3);
    const std::pair<double, double> cases[] = {{50, 33}, {67, 67}, {99, 67}, {100, 100}};
    for (auto [value, width] : cases) {
        b->set_value(value);
        EXPECT_EQ(b->filledBarRect().width, width) << "value " << value;
    }
    b->set_numDivisions(100);
    b->set_value(50);
    EXPECT_EQ(b->filledBarRect().width, 50);
    // Zero or negative stores 100 and recomputes; the argument comes back.
    b->set_numDivisions(3);
    EXPECT_EQ(b->set_numDivisions(0), 0);
    EXPECT_EQ(b->get_numDivisions(), 100);
    // At 3 divisions the value 50 gave 33, so 50 here shows that the rectangle was recomputed
    // along with the fallback to 100.
    EXPECT_EQ(b->filledBarRect().width, 50);
    EXPECT_EQ(b->set_numDivisions(-4), -4);
    EXPECT_EQ(b->get_numDivisions(), 100);
}

// All cases use a 100 x 100 bar at 40 %. Inside-out centres the 40 pixels, starting at (100 - 40)
// / 2 = 30. Outside-in works with the remaining 60 pixels, centred at (100 - 60) / 2 = 20.
TEST_F(BarTest, EachDirectionPlacesTheFillRectangleAndBlitPoint) {
    struct Case {
        Dir dir;
        Rect rect;
        // Where blit mode places the rectangle's pixels. It equals the rectangle's corner except
        // for the outside-in directions, whose rectangle starts at 0 but lands at 20.
        double pointX, pointY;
    } cases[] = {
        {Dir::LEFT_TO_RIGHT, {0, 0, 40, 100}, 0, 0},
        {Dir::RIGHT_TO_LEFT, {60, 0, 40, 100}, 60, 0},
        {Dir::TOP_TO_BOTTOM, {0, 0, 100, 40}, 0, 0},
        {Dir::BOTTOM_TO_TOP, {0, 60, 100, 40}, 0, 60},
        {Dir::HORIZONTAL_INSIDE_OUT, {30, 0, 40, 100}, 30, 0},
        {Dir::HORIZONTAL_OUTSIDE_IN, {0, 0, 60, 100}, 20, 0},
        {Dir::VERTICAL_INSIDE_OUT, {0, 30, 100, 40}, 0, 30},
        {Dir::VERTICAL_OUTSIDE_IN, {0, 0, 100, 60}, 0, 20},
    };
    for (bool tile : {true, false}) {
        // Has to come before the bar is built, so that the whole bar is made in the mode under
        // test.
        useTile(tile);
        for (const auto& c : cases) {
            // Names the mode and the direction's number in a failure message, as all sixteen
            // passes share the same checks.
            SCOPED_TRACE(std::string(tile ? "tile " : "blit ") + std::to_string(static_cast<int>(c.dir)));
            auto b = bar(c.dir, 100, 100);
            b->set_value(40);
            const auto& r = b->filledBarRect();
            EXPECT_EQ(r.x, c.rect.x);
            EXPECT_EQ(r.y, c.rect.y);
            EXPECT_EQ(r.width, c.rect.w);
            EXPECT_EQ(r.height, c.rect.h);
            if (!tile) {
                EXPECT_EQ(b->filledBarPoint().x, c.pointX);
                EXPECT_EQ(b->filledBarPoint().y, c.pointY);
            } else {
                // The front frame is the filled image cut to the rectangle, at its own place.
                ASSERT_TRUE(b->frontFrame());
                EXPECT_EQ(b->frontFrame()->get_frame()->x, c.rect.x);
                EXPECT_EQ(b->frontFrame()->get_frame()->width, c.rect.w);
            }
            b->destroy();
        }
    }
}

TEST_F(BarTest, BlitModeComposesEmptyAndFilledImages) {
    useTile(false);
    auto b = bar(Dir::RIGHT_TO_LEFT);
    b->createFilledBar(util::FlxColor(0xFF000080u), util::FlxColor(0xFFFF0000u));
    b->set_value(40);
    // Fetched once and read again after later set_value calls, so the checks below also need the
    // bar to redraw into this same bitmap.
    auto px = b->get_pixels();
    ASSERT_TRUE(px);
    // At 40 % the fill takes the right 40 pixels, so 59 is the last empty column and 60 the first
    // filled one.
    EXPECT_EQ(px->getPixel32(59, 5), 0xFF000080u);
    EXPECT_EQ(px->getPixel32(60, 5), 0xFFFF0000u);
    EXPECT_EQ(px->getPixel32(99, 5), 0xFFFF0000u);
    // A lower value redraws the empty image first.
    b->set_value(10);
    // At 10 % the fill starts at x 90. Column 60 was filled a moment ago and has to be empty
    // again.
    EXPECT_EQ(px->getPixel32(60, 5), 0xFF000080u);
    EXPECT_EQ(px->getPixel32(90, 5), 0xFFFF0000u);
    // At min nothing is filled in any direction; outside-in at 2 % shows 98 pixels from x 1.
    b->set_value(0);
    EXPECT_EQ(px->getPixel32(99, 5), 0xFF000080u);
    auto o = bar(Dir::HORIZONTAL_OUTSIDE_IN);
    o->createFilledBar(util::FlxColor(0xFF000080u), util::FlxColor(0xFFFF0000u));
    // The rectangle is 100 - 2 = 98 pixels wide and lands at (100 - 98) / 2 = 1, which leaves just
    // columns 0 and 99 empty.
    o->set_value(2);
    auto opx = o->get_pixels();
    EXPECT_EQ(opx->getPixel32(0, 5), 0xFF000080u);
    EXPECT_EQ(opx->getPixel32(1, 5), 0xFFFF0000u);
    EXPECT_EQ(opx->getPixel32(98, 5), 0xFFFF0000u);
    EXPECT_EQ(opx->getPixel32(99, 5), 0xFF000080u);
}

TEST_F(BarTest, ValueIsLimitedAndBoundCallbacksRunOnEverySettingThere) {
    auto b = bar();
    int empty = 0, filled = 0;
    bool aliveInCallback = false;
    // The flag is captured inside the callback because exists is already false once set_value
    // returns.
    b->setCallbacks([&] { ++empty, aliveInCallback = b->exists; }, [&] { ++filled; }, true);
    // The setter gives back its argument, while the stored value is limited to the range.
    EXPECT_EQ(b->set_value(150), 150);
    EXPECT_EQ(b->get_value(), 100);
    EXPECT_EQ(filled, 1);
    // Setting the bound again fires again, unlike a followed parent field, which fires only on
    // arrival.
    b->set_value(100);
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(b->set_value(-5), -5);
    EXPECT_EQ(b->get_value(), 0);
    EXPECT_EQ(empty, 1);
    EXPECT_TRUE(aliveInCallback);  // the callback runs before the kill
    EXPECT_FALSE(b->exists);
    // A null callback keeps the one set; killOnEmpty always takes the argument.
    b->setCallbacks(nullptr, nullptr, false);
    // Without the revive, exists would still be false from the earlier kill and the last check
    // could not show that killing is off.
    b->revive();
    b->set_value(0);
    EXPECT_EQ(empty, 2);
    EXPECT_TRUE(b->exists);
}

TEST_F(BarTest, PercentCountsFromMinAndIgnoresNumbersOutsideTheScale) {
    auto b = bar(Dir::LEFT_TO_RIGHT, 100, 10, 10, 20);
    // The scale runs from 10 to 20, so 50 % is 10 + 0.5 * 10 = 15.
    EXPECT_EQ(b->set_percent(50), 50);
    EXPECT_DOUBLE_EQ(b->get_value(), 15);
    EXPECT_EQ(b->get_percent(), 50);
    // Percentages above 100 or below 0 are returned but not applied, rather than being limited
    // like a value; 15 stays.
    EXPECT_EQ(b->set_percent(120), 120);
    EXPECT_EQ(b->set_percent(-1), -1);
    EXPECT_DOUBLE_EQ(b->get_value(), 15);
    b->set_percent(100);
    EXPECT_DOUBLE_EQ(b->get_value(), 20);
}

TEST_F(BarTest, SetRangeRefusesEmptyOrInvertedRanges) {
    auto b = bar();
    b->set_value(30);
    // The first pair is empty, the second inverted.
    for (auto [lo, hi] : {std::pair{5.0, 5.0}, std::pair{10.0, 0.0}}) {
        try {
            b->setRange(lo, hi);
            ADD_FAILURE() << "no error for " << lo << ".." << hi;
        } catch (const platform::Error& e) {
            EXPECT_STREQ(e.what(), "FlxBar: max cannot be less than or equal to min");
        }
        // A refused range must leave the bar as it was: the check comes before either bound is
        // stored.
        EXPECT_EQ(b->min, 0);
        EXPECT_EQ(b->max, 100);
        EXPECT_EQ(b->get_value(), 30);
    }
    EXPECT_THROW(FlxBar(0, 0, Dir::LEFT_TO_RIGHT, 100, 10, nullptr, "", 3, 3), platform::Error);
    // A new range limits the current value.
    b->setRange(50, 60);
    // The old value 30 lies below the new minimum, so it is raised to 50.
    EXPECT_EQ(b->get_value(), 50);
    // One percent of the range of 10 is 0.1, and one percent of the 100 pixel length is 1 pixel.
    EXPECT_EQ(b->toString(), "(min: 50 | max: 60 | range: 10 | %: 0.1 | px/%: 1 | value: 50)");
}

TEST_F(BarTest, EqualBarsShareCachedImagesUnderTheirKeys) {
    auto a = bar();
    auto b = bar();
    // Compares pointers: the second bar reuses the cached graphic instead of painting its own.
    EXPECT_EQ(a->graphic, b->graphic);
    EXPECT_EQ(a->graphic->key, "empty: 100x10:0xFF005100");
    ASSERT_TRUE(FlxG::bitmap->get("filled: 100x10:0xFF00F400"));
    EXPECT_EQ(a->get_frontFrames(), b->get_frontFrames());

    a->createFilledBar(util::FlxColor(0xFF112233u), util::FlxColor(0xFF445566u), true,
                       util::FlxColor(0xFF000000u));
    EXPECT_EQ(a->graphic->key, "empty: 100x10:0xFF112233,border: 0xFF000000");
    EXPECT_TRUE(FlxG::bitmap->get("filled: 100x10:0xFF445566,border: 0xFF000000"));
    // The border is one pixel wide, so (0, 0) shows it and (1, 1) already shows the empty colour.
    EXPECT_EQ(a->get_pixels()->getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(a->get_pixels()->getPixel32(1, 1), 0xFF112233u);

    const std::vector<util::FlxColor> colors = {util::FlxColor(0xFFFF0000u), util::FlxColor(0xFF0000FFu)};
    a->createGradientBar(colors, colors, 2, 90, true, util::FlxColor(0xFFFFFFFFu));
    // The key holds every argument that changes the picture. Both images here get the same colours
    // and therefore the same key.
    const std::string key =
        "Gradient:100x10,colors:[0xFFFF0000,0xFF0000FF,],chunkSize: 2,rotation: 90,border: 0xFFFFFFFF";
    EXPECT_EQ(a->graphic->key, key);
    EXPECT_EQ(a->get_frontFrames()->parent, a->graphic);  // empty and filled share one image
}

TEST_F(BarTest, NewFilledImageShowsWholeUntilTheNextFill) {
    auto b = bar();
    b->set_value(40);
    b->createColoredFilledBar(util::FlxColor(0xFFFF00FFu));
    // Replacing the filled image does not cut it to the value, so all 100 pixels show although the
    // value is 40. The cut happens in updateFilledBar.
    EXPECT_EQ(b->frontFrame()->get_frame()->width, 100);
    b->updateFilledBar();
    EXPECT_EQ(b->frontFrame()->get_frame()->width, 40);
}

TEST_F(BarTest, PictureBarsFallBackToBackgroundColours) {
    auto b = bar();
    // With no pictures given, both images are plain colours, cached under the same kind of key as
    // createFilledBar uses.
    b->createImageBar();
    EXPECT_EQ(b->graphic->key, "empty: 100x10:0xFF000000");
    EXPECT_EQ(b->get_frontFrames()->parent->key, "filled: 100x10:0xFF00FF00");
    auto pic = std::make_shared<platform::BitmapData>(100, 10, true, 0xFF123456u);
    b->createImageEmptyBar(pic);
    EXPECT_EQ(b->get_pixels()->getPixel32(3, 3), 0xFF123456u);
    EXPECT_EQ(b->get_backFrames()->parent, b->graphic);
}

namespace {
// A parent whose fields are read by name: a record.
std::shared_ptr<platform::DynamicRecord> record(double health) {
    // Fields can be set and removed while the bar is following them, which lets a test make health
    // read null.
    auto r = std::make_shared<platform::DynamicRecord>();
    r->set("health", health);
    return r;
}
}  // namespace

// The bar polls the field in update. A callback fires when the limited value reaches a bound and
// stays quiet while it remains there, however often update runs.
TEST_F(BarTest, ParentFieldIsFollowedAndBoundsFireOnArrival) {
    auto parent = record(50);
    auto b =
        std::make_shared<FlxBar>(0, 0, Dir::LEFT_TO_RIGHT, 100, 10, reflect::ObjectRef(parent), "health");
    int empty = 0, filled = 0;
    b->setCallbacks([&] { ++empty; }, [&] { ++filled; });
    EXPECT_EQ(b->get_value(), 0);  // read first by update
    b->update(0.016);
    EXPECT_EQ(b->get_value(), 50);
    // Below min for several frames, then further below: one callback for reaching the bound.
    parent->set("health", -10.0);
    for (int i = 0; i < 5; ++i) b->update(0.016);
    parent->set("health", -20.0);
    b->update(0.016);
    EXPECT_EQ(b->get_value(), 0);
    EXPECT_EQ(empty, 1);
    // A field that reads null counts as 0: also only once.
    parent->remove("health");
    // Lifts the bar off its lower bound, so that the null field brings a new arrival at 0. From 0
    // it would not count again.
    b->set_value(30);
    for (int i = 0; i < 3; ++i) b->update(0.016);
    EXPECT_EQ(empty, 2);
    // Limited to 100, which three updates report once. Dropping to 70 leaves the bound, so the
    // later 100 counts as a second arrival.
    parent->set("health", 300.0);
    for (int i = 0; i < 3; ++i) b->update(0.016);
    EXPECT_EQ(filled, 1);
    parent->set("health", 70.0);
    b->update(0.016);
    parent->set("health", 100.0);
    b->update(0.016);
    EXPECT_EQ(filled, 2);
}

TEST_F(BarTest, TrackingFollowsTheParentsPositionAndScrollFactor) {
    auto parent = std::make_shared<FlxObject>(100, 200, 10, 10);
    parent->scrollFactor->set(0.5, 0.25);
    parent->health = 0.5;
    auto b = std::make_shared<FlxBar>(0, 0, Dir::LEFT_TO_RIGHT, 100, 10, nullptr, "", 0, 1);
    b->setParent(reflect::ObjectRef(parent), "health", true, 5, -7);
    // setParent reads the field at once, whereas a parent given to the constructor is first read
    // by update.
    EXPECT_DOUBLE_EQ(b->get_value(), 0.5);
    EXPECT_EQ(b->scrollFactor->get_x(), 0.5);
    EXPECT_EQ(b->scrollFactor->get_y(), 0.25);
    parent->set_x(300);
    b->update(0.016);
    // Position is the parent's plus the offsets: 300 + 5 and 200 - 7.
    EXPECT_EQ(b->x, 305);
    EXPECT_EQ(b->y, 193);
    // The arguments become the bar's own position, and later moves of the parent no longer reach
    // it.
    b->stopTrackingParent(1, 2);
    parent->set_x(0);
    b->update(0.016);
    EXPECT_EQ(b->x, 1);
    EXPECT_EQ(b->y, 2);
    // A parent without a scroll factor leaves the bar's alone.
    auto other = std::make_shared<FlxBar>();
    other->scrollFactor->set(0.3, 0.3);
    other->setParent(reflect::ObjectRef(record(10)), "health", true);
    EXPECT_EQ(other->scrollFactor->get_x(), 0.3);
    b->destroy();
    other->destroy();
}

TEST_F(BarTest, ValueAndPercentByName) {
    auto b = bar();
    // The reference is made from a FlxSprite pointer, yet names that belong to the bar must still
    // resolve.
    reflect::ObjectRef ref(std::static_pointer_cast<FlxSprite>(b));
    ref.set("value", 30.0);
    EXPECT_EQ(b->get_value(), 30);
    ref.set("percent", 50.0);
    EXPECT_EQ(ref.get("value").toNumber(), 50);
}
