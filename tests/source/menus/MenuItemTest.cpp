/*
 * Pins down how a menu item derives its flash period, loads its week picture, glides to its slot
 * and changes colour once confirmed. Items are built directly and stepped by calling update, with
 * no menu state shown. Options go in through the fixture before the items that depend on them are
 * created, and the period test also changes the global frame time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/graphics/FlxGraphic.h"
#include "menus/MenuItem.h"
#include "tests/source/menus/MenuFixture.h"

using flixel::FlxG;

namespace {

class MenuItemTest : public MenuFixture {
protected:
    // The mask drops the alpha byte, so results compare directly with 24-bit constants.
    static uint32_t rgb(const std::shared_ptr<MenuItem>& item) { return item->week->color.bits() & 0xFFFFFF; }
};

TEST_F(MenuItemTest, FlashPeriodIsATenthOfTheFrameRateAndAtLeastOne) {
    // The period is 1 / (10 * seconds), rounded to nearest and kept between 1 and the int32_t
    // maximum: 1/15 s gives 1.5, hence 2; 0.25 s gives 0.4, raised to 1; 1e-12 s would give 1e11,
    // cut to the maximum.
    const std::pair<double, int32_t> cases[] = {
        {1.0 / 120, 12},
        {1.0 / 60, 6},
        {1.0 / 15, 2},
        {0.07, 1},
        {0.1, 1},
        {0.25, 1},
        {10, 1},
        {0, 1},
        {-0.01, 1},
        {std::numeric_limits<double>::quiet_NaN(), 1},
        {1e-12, std::numeric_limits<int32_t>::max()},
    };
    for (auto [seconds, period] : cases) EXPECT_EQ(MenuItem::flashPeriod(seconds), period) << seconds;

    // The frame time is global, so it is put back for later tests; a failed EXPECT does not skip
    // the restore.
    const double saved = FlxG::elapsed;
    FlxG::elapsed = 0;
    EXPECT_EQ(std::make_shared<MenuItem>(0, 0, 1)->fakeFramerate, 1) << "a zero frame time at creation";
    FlxG::elapsed = saved;
}

TEST_F(MenuItemTest, LoadsItsWeekPictureAndGlidesToItsSlot) {
    for (auto [week, file] :
         {std::pair<int, const char*>{3, "storymenu/week3.png"}, {0, "storymenu/week0.png"}}) {
        auto item = std::make_shared<MenuItem>(0, 0, week);
        ASSERT_TRUE(item->week->graphic);
        EXPECT_NE(item->week->graphic->key.find(file), std::string::npos) << item->week->graphic->key;
    }
    EXPECT_NE(std::make_shared<MenuItem>(0, 0)->week->graphic->key.find("week0.png"), std::string::npos);

    set("fpsCap", 120);
    // The resting place is 480 + 120 * targetY, so -2 settles at 240.
    for (auto [target, settle] : {std::pair<double, double>{0, 480}, {1, 600}, {-2, 240}}) {
        auto item = std::make_shared<MenuItem>(0, 0);
        item->targetY = target;
        for (int i = 0; i < 600; ++i) item->update(1.0 / 120);
        EXPECT_NEAR(item->y, settle, 1e-6) << target;
        EXPECT_NEAR(item->week->y, settle, 1e-6) << "the picture moves with the group";
    }
    // The factor is 0.17 * 60 / cap. Starting from y = 0, one update covers that share of the 480
    // px: 81.6 at cap 60, 40.8 at 120. The time passed to update stays the same, so the cap alone
    // makes the difference.
    for (auto [cap, factor] : {std::pair<double, double>{60, 0.17}, {120, 0.085}, {240, 0.0425}}) {
        set("fpsCap", cap);
        auto item = std::make_shared<MenuItem>(0, 0);
        item->update(1.0 / 120);
        EXPECT_NEAR(item->y, 480 * factor, 1e-9) << cap;
    }
}

TEST_F(MenuItemTest, FlashingAlternatesWhiteAndCyanPerFrame) {
    // The marker is neither flash colour, so a frame that leaves the colour alone shows up.
    constexpr uint32_t kWhite = 0xFFFFFF, kCyan = 0x33FFFF, kMarked = 0x123456;
    struct Case {
        const char* name;
        bool flashingSetting;
        bool confirmed;
        int32_t period;
        std::string expected;  // per frame: W white, C cyan, - untouched
    };
    // With period 12 the second half of each cycle is cyan: counts 1 to 5 are white, 6 to 11 cyan,
    // 12 to 17 white. With flashing off the white half writes nothing, so cyan stays once set.
    // Period 1 has no white half.
    const Case cases[] = {
        {"flashing on", true, true, 12, "WWWWWCCCCCCWWWWWWCCCCCCW"},
        {"not confirmed", true, false, 12, "WWWWWWWWWWWWWWWWWWWWWWWW"},
        {"flashing off", false, true, 12, "-----CCCCCCCCCCCCCCCCCCC"},
        {"off, not confirmed", false, false, 12, "------------------------"},
        {"period 1", true, false, 1, "CCCCCCCCCCCC"},
        {"period 1, off", false, true, 1, "CCCCCCCCCCCC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("flashing", c.flashingSetting);
        auto item = std::make_shared<MenuItem>(0, 0, 1);
        item->fakeFramerate = c.period;
        item->week->set_color(flixel::util::FlxColor(kMarked));
        if (c.confirmed) item->startFlashing();
        std::string seen;
        for (size_t f = 0; f < c.expected.size(); ++f) {
            item->update(1.0 / 120);
            const uint32_t now = rgb(item);
            seen += now == kWhite ? 'W' : now == kCyan ? 'C' : now == kMarked ? '-' : '?';
        }
        EXPECT_EQ(seen, c.expected);
        // The counter advances once per update after confirming, even with flashing off, and
        // otherwise stays 0.
        EXPECT_EQ(item->flashingInt, c.confirmed ? static_cast<int32_t>(c.expected.size()) : 0);
    }
}

}  // namespace
