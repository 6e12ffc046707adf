/*
 * Checks the text a tracker profile gives for its two lists, and that a Tracker comes out like a
 * plain Window built with the same title.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/DebuggerStage.h"
#include "engine/debug/watch/Tracker.h"
#include "engine/debug/watch/TrackerProfile.h"
#include "engine/debug/watch/Watch.h"
#include "engine/reflect/Registry.h"
#include "platform/text/TextField.h"

using namespace flixel::system::debug;

namespace {

class WatchTest : public DebuggerStage {};

TEST_F(WatchTest, ProfileTextNamesBothLists) {
    using flixel::reflect::Registry;
    // The lookups below need the built-in classes registered first.
    Registry::ensureBuiltins();
    const auto* sprite = Registry::findClass("flixel.FlxSprite");
    const auto* object = Registry::findClass("flixel.FlxObject");
    ASSERT_NE(sprite, nullptr);
    watch::TrackerProfile bare(sprite);
    EXPECT_EQ(bare.toString(), "(variables: null | extensions: null)");

    auto vars = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"x", "y"});
    auto exts = std::make_shared<std::vector<const flixel::reflect::ClassInfo*>>(
        std::vector<const flixel::reflect::ClassInfo*>{object});
    watch::TrackerProfile full(sprite, vars, exts);
    EXPECT_EQ(full.variables, vars);  // kept, not copied
    // Variables print as their names, extensions as full class names.
    EXPECT_EQ(full.toString(), "(variables: [x,y] | extensions: [flixel.FlxObject])");
}

TEST_F(WatchTest, TrackerIsTheWindowItsArgumentsMake) {
    // Windows take their ids from this static counter, so it is set to 0 to get ids 0 and 1
    // whatever ran before. The tracker has to be built first to get id 0.
    Window::WINDOW_AMOUNT = 0;
    watch::Tracker tracker("Tracker");
    Window window("Tracker");
    EXPECT_EQ(tracker.get_width(), window.get_width());
    EXPECT_EQ(tracker.get_numChildren(), window.get_numChildren());
    EXPECT_EQ(tracker.id(), 0);
    EXPECT_EQ(window.id(), 1);
    EXPECT_EQ(tracker._title->get_text(), "Tracker");
    watch::Watch sized("w", nullptr, 200, 120, false);
    EXPECT_EQ(sized.get_width(), 200);
    // With false as the last argument no handle is created.
    EXPECT_EQ(sized._handle, nullptr);
}

}  // namespace
