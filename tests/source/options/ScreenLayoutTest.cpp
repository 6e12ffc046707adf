// The options screens as the window shows them at 1280 x 720 (see tests/source/menus/ScreenFixture.h):
// the list of categories and each category's entries with the description line in its bar, the
// key-binding screen and the gameplay layout screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/FlxG.h"
#include "options/GameplayCustomizeState.h"
#include "options/KeyBindMenu.h"
#include "options/OptionsMenu.h"
#include "tests/source/menus/ScreenFixture.h"

using flixel::FlxG;
using screencheck::Rect;

namespace {

using ScreenLayout = ScreenFixture;

TEST_F(ScreenLayout, EveryOptionsCategoryKeepsItsEntriesAndDescriptionInside) {
    auto o = show(std::make_shared<OptionsMenu>());
    seconds(2.2);  // the footer's bar has risen
    look("options");
    const size_t categories = o->options.size();
    ASSERT_GT(categories, 0u);
    for (size_t i = 0; i < categories; ++i) {
        const std::string name = o->options[i]->getName();
        SCOPED_TRACE(name);
        press(ENTER);
        seconds(0.6);
        // The description line stays in its bar, which runs to the window's right edge.
        const Rect bar{0, FlxG::height - 18.0, static_cast<double>(kWidth), static_cast<double>(kHeight)};
        const auto line = screencheck::inkBounds(*OptionsMenu::versionShit);
        EXPECT_TRUE(line.inside(bar)) << "the description line " << line;
        look("options-" + std::to_string(i));
        // Every entry, scrolled to in turn, clears the footer.
        const size_t entries = o->currentSelectedCat ? o->currentSelectedCat->getOptions()->size() : 0;
        for (size_t e = 0; e + 1 < entries; ++e) press(DOWN);
        seconds(0.6);
        look("options-" + std::to_string(i) + "-last");
        press(ESCAPE);
        seconds(0.3);
        press(DOWN);
    }
}

TEST_F(ScreenLayout, KeyBindingScreenFitsOverTheOptions) {
    auto o = show(std::make_shared<OptionsMenu>());
    seconds(2.2);
    o->openSubState(std::make_shared<KeyBindMenu>());
    seconds(1.5);
    look("key-binding");
}

TEST_F(ScreenLayout, GameplayLayoutScreenFits) {
    show(std::make_shared<GameplayCustomizeState>());
    seconds(1);
    look("gameplay-layout");
}

}  // namespace
