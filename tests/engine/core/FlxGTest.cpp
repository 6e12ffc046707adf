/*
 * Covers the base object's flags and camera lists, then FlxG's static entry points. Apart from the
 * URL case, the FlxG tests start a GameFixture and act through its game, state or stage. FlxG's
 * members are static and carry over between tests, so the order of steps inside a test matters
 * where unstarted values are read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "GameFixture.h"
#include "engine/core/FlxBasic.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxObject.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxVersion.h"
#include "engine/util/FlxSave.h"
#include "support/Patience.h"
#include "support/TestSupport.h"

using flixel::FlxBasic;
using flixel::FlxG;

TEST(FlxBasic, IdsCamerasAndText) {
    FlxBasic a, b, c;
    // IDs come from a counter shared by all objects, so only the differences can be checked, not
    // the values.
    EXPECT_EQ(b.ID, a.ID + 1);
    EXPECT_EQ(c.ID, b.ID + 1);

    auto defaults = std::make_shared<flixel::FlxCameraList>();
    // An object without cameras of its own reads this static list, so while it is empty get_camera
    // gives null.
    flixel::FlxCamera::defaultCameras = defaults;
    EXPECT_EQ(a.get_camera(), nullptr);
    auto cam1 = std::make_shared<flixel::FlxCamera>(0, 0, 10, 10);
    auto cam2 = std::make_shared<flixel::FlxCamera>(0, 0, 10, 10);
    defaults->push_back(cam1);
    EXPECT_EQ(a.get_camera(), cam1);
    EXPECT_EQ(a.get_cameras(), defaults);  // the list itself
    // Gives the object a list of its own with one entry; the shared defaults must not change.
    a.set_camera(cam2);
    EXPECT_EQ(a.get_cameras()->size(), 1u);
    EXPECT_EQ(defaults->size(), 1u);
    b.set_cameras(std::make_shared<flixel::FlxCameraList>(flixel::FlxCameraList{cam1, cam2}));
    // On a list the object already owns, the first slot is overwritten and the second stays:
    // {cam1, cam2} becomes {cam2, cam2}.
    b.set_camera(cam2);
    EXPECT_EQ(b.get_cameras()->at(0), cam2);
    EXPECT_EQ(b.get_cameras()->at(1), cam2);

    EXPECT_EQ(c.toString(), "(active: true | visible: true | alive: true | exists: true)");
    c.set_active(false);
    c.kill();
    EXPECT_EQ(c.toString(), "(active: false | visible: true | alive: false | exists: false)");
    // Reviving undoes what kill cleared, alive and exists, but leaves active as it was set.
    c.revive();
    EXPECT_TRUE(c.alive && c.exists);
    EXPECT_FALSE(c.active);
    c.destroy();
    // Destroying twice has to be harmless.
    c.destroy();
    EXPECT_FALSE(c.exists);
}

TEST(FlxG, StaticsBeforeAndAfterInit) {
    EXPECT_EQ(FlxG::VERSION->major, 4);
    EXPECT_EQ(FlxG::VERSION->minor, 9);
    EXPECT_EQ(FlxG::VERSION->patch, 0);
    EXPECT_EQ(FlxG::VERSION->toString(), "Zephyr 4.9.0");
    // The suffix is cut to seven characters, and a shorter one is printed whole. The value is
    // static, so it also shows up in the separately built version below.
    flixel::system::FlxVersion::sha = "0123456789abcdef";
    EXPECT_EQ(FlxG::VERSION->toString(), "Zephyr 4.9.0@0123456");
    flixel::system::FlxVersion::sha = "abc";
    EXPECT_EQ(flixel::system::FlxVersion(-1, 10, 200).toString(), "Zephyr -1.10.200@abc");
    // These two checks must come before the fixture starts, since starting binds the save and
    // creates the state.
    EXPECT_FALSE(FlxG::save->isBound());
    EXPECT_EQ(FlxG::get_state(), nullptr);

    GameFixture f;
    f.start();
    EXPECT_TRUE(FlxG::save->isBound());
    EXPECT_EQ(FlxG::save->name.value_or(""), "flixel");
    EXPECT_TRUE(FlxG::renderTile);
    EXPECT_FALSE(flixel::FlxObject::defaultPixelPerfectPosition);
    EXPECT_EQ(FlxG::width, 1280);
    EXPECT_EQ(FlxG::initialWidth, 1280);
    EXPECT_EQ(FlxG::worldDivisions, 6);
    EXPECT_EQ(FlxG::worldBounds->x, -10);
}

TEST(FlxG, OverlapWithoutTargetsTestsTheCurrentState) {
    GameFixture f;
    f.start();
    auto a = std::make_shared<flixel::FlxObject>(0, 0, 10, 10);
    // The two squares share the area from 5 to 10 on both axes. They form one pair, which must be
    // reported once and not again with the roles swapped.
    auto b = std::make_shared<flixel::FlxObject>(5, 5, 10, 10);
    f.first->add(a);
    f.first->add(b);
    int pairs = 0;
    EXPECT_TRUE(FlxG::overlap(nullptr, nullptr, [&](flixel::FlxObject*, flixel::FlxObject*) { pairs++; }));
    EXPECT_EQ(pairs, 1);
}

TEST(FlxG, ChildBelowMouseAndRemoval) {
    GameFixture f;
    f.start();
    f.game->addChild(std::make_shared<platform::Sprite>());
    f.game->addChild(std::make_shared<platform::Sprite>());
    // Read after the two sprites were added. The new child takes this index and pushes the cursor
    // layer up by one.
    const int32_t cursorLayer = f.game->getChildIndex(f.game->_inputContainer);
    auto below = std::make_shared<platform::Sprite>();
    FlxG::addChildBelowMouse(below);
    EXPECT_EQ(f.game->getChildIndex(below), cursorLayer);
    EXPECT_EQ(f.game->getChildIndex(f.game->_inputContainer), cursorLayer + 1);
    auto top = std::make_shared<platform::Sprite>();
    // An offset of 100 points far past the last child.
    FlxG::addChildBelowMouse(top, 100);
    EXPECT_EQ(f.game->getChildIndex(top), f.game->numChildren() - 1);  // bounded to the top
    FlxG::removeChild(below);
    EXPECT_FALSE(f.game->contains(below));
}

TEST(FlxG, FullscreenReadsBothFullStates) {
    GameFixture f;
    f.start();
    // The interactive state also counts as full screen when read, but switching on through FlxG
    // selects the plain one.
    f.stage->set_displayState(platform::StageDisplayState::FULL_SCREEN_INTERACTIVE);
    EXPECT_TRUE(FlxG::get_fullscreen());
    FlxG::set_fullscreen(false);
    EXPECT_EQ(f.stage->get_displayState(), platform::StageDisplayState::NORMAL);
    FlxG::set_fullscreen(true);
    EXPECT_EQ(f.stage->get_displayState(), platform::StageDisplayState::FULL_SCREEN);
}

// The browser opener is found through PATH; a stand-in records the argument vector it gets.
TEST(FlxG, OpenUrlPrefixesSchemelessAddressesAndPassesOneArgument) {
    namespace fs = std::filesystem;
    // The process ID in the name keeps runs at the same time from sharing a folder.
    const fs::path dir = fs::temp_directory_path() / ("opener" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path log = dir / "args";
    {
        // The inner block closes the file before it is run; Linux refuses to execute a file that
        // is still open for writing.
        std::ofstream script(dir / "xdg-open");
        // The arguments are written to a file of their own, which then takes the log's name: the log
        // is there only once it is whole (the shell's PATH is the folder alone).
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log.string()
               << ".part'; done\n/bin/mv '" << log.string() << ".part' '" << log.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    testsupport::ScopedEnv path("PATH", dir.string());

    auto opened = [&](const std::string& url) {
        // A log left by the previous call would end the wait at once and return the old arguments.
        fs::remove(log);
        FlxG::openURL(url);
        EXPECT_TRUE(
            testsupport::waitUntil([&] { return fs::exists(log); }, [] {}, std::chrono::milliseconds(10)));
        std::ifstream in(log);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return all;
    };
    // The script prints one line per argument, so a single line shows that the space and the
    // semicolon neither split the address nor reached a shell.
    EXPECT_EQ(opened("example.com/a b;c"), "http://example.com/a b;c\n");
    EXPECT_EQ(opened("https://example.com"), "https://example.com\n");
    // The scheme is recognised whatever its case, and the address is passed on unchanged.
    EXPECT_EQ(opened("HTTPS://Example.com"), "HTTPS://Example.com\n");
    // A colon alone does not count as a scheme here, so this text gets the prefix too.
    EXPECT_EQ(opened("javascript:alert(1)"), "http://javascript:alert(1)\n");
    fs::remove_all(dir);
}
