/*
 * Pushes values that engine members cannot hold through the console and the registry, and checks
 * that each ends in a value the member can store or in the expected error. The fixture keeps one
 * headless game running, so a value that slipped through would also be met by the frames that
 * follow. A small class whose members throw standard exceptions shows that calls, reads and writes
 * by name turn them into platform::Error. The sweeps at the end repeat the idea for each class the
 * registry lists, with the class name as the test parameter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/FlxBasic.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/debug/console/ConsoleUtil.h"
#include "engine/group/FlxGroup.h"
#include "engine/math/FlxRect.h"
#include "engine/reflect/Registry.h"
#include "platform/Dynamic.h"
#include "platform/Error.h"
#include "support/ByNameSweep.h"
#include "support/HeadlessGame.h"

namespace {

using flixel::reflect::ClassInfo;
using flixel::reflect::MethodRef;
using flixel::reflect::ObjectRef;
using flixel::reflect::Registry;
using flixel::reflect::Value;
using flixel::system::debug::console::ConsoleUtil;
using flixel::system::debug::console::script::ScriptError;
using platform::Dynamic;

// Console lines that reached the engine with what its members cannot hold, each with the error it
// gives now (or none) and what holds after it, in a running game whose state holds `group`.
class ByNameHostileLines : public ::testing::Test, protected HeadlessGame {
protected:
    // The first step runs before the group is added to the current state. The names registered
    // with the console are the ones the table's lines use.
    void SetUp() override {
        launch([](flixel::FlxState&) {});
        step();
        ConsoleUtil::init();
        group = std::make_shared<flixel::group::FlxGroup>();
        sprite = std::make_shared<flixel::FlxSprite>();
        game->_state->add(group);
        ConsoleUtil::registerObject("group", flixel::reflect::Value(flixel::reflect::ObjectRef(group)));
        ConsoleUtil::registerObject("sprite", flixel::reflect::Value(flixel::reflect::ObjectRef(sprite)));
        // FlxG is registered as a class reference, not an instance, because the lines read and
        // write its static members.
        ConsoleUtil::registerObject(
            "FlxG", flixel::reflect::Value(flixel::reflect::ObjectRef::ofClass("flixel.FlxG")));
    }
    void TearDown() override { close(); }

    std::shared_ptr<flixel::group::FlxGroup> group;
    std::shared_ptr<flixel::FlxSprite> sprite;
};

TEST_F(ByNameHostileLines, EachGivesTheRegistrysErrorOrAValueTheMemberHolds) {
    struct Case {
        const char* line;
        const char* error;  // part of the error's text; null: the line runs
        const char* after;  // read once the line has run and the game has stepped
        Dynamic want;
    };
    // The rows share one game and run in order, so each starts from what earlier rows left. For
    // example, -3 stores 3, and the three refused writes after it must still read 3: a refused
    // write leaves the old value in place.
    const Case cases[] = {
        // The bound keeps its magnitude; -2^31 has none and becomes the largest.
        {"group.maxSize = -2147483648", nullptr, "group.maxSize", INT32_MAX},
        {"group.maxSize = -3", nullptr, "group.maxSize", 3},
        {"group.maxSize = 0 / 0", "NaN", "group.maxSize", 3},
        {"group.maxSize = 1 / 0", "infinity", "group.maxSize", 3},
        {"group.maxSize = -1 / 0", "infinity", "group.maxSize", 3},
        {"FlxG.worldDivisions = 1 / 0", "infinity", "FlxG.worldDivisions", 6},
        // No frame yet: the sprite's own flags decide.
        {"sprite.checkFlipY()", nullptr, "sprite.checkFlipX()", false},
        {"sprite.flipX = true", nullptr, "sprite.checkFlipX()", true},
        {"FlxG.worldBounds = null", "cannot be null", "FlxG.worldBounds.width", 180.0},
        {"FlxG.camera = null", "cannot be null", "FlxG.camera.width", 160},
        {"group.add(sprite); group.forEach(null)", "Function", "group.length", 1},
        {"FlxG.updateFramerate = 2147483647", "more than 1000", "FlxG.updateFramerate", 50},
        {"FlxG.updateFramerate = -2147483648", "more than 1000", "FlxG.updateFramerate", 50},
        {"sprite.destroy(); sprite.isOnScreen()", "has been destroyed", "sprite.exists", false},
        {"sprite.destroy()", nullptr, "sprite.exists", false},  // destroying twice is safe
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            ConsoleUtil::runCommand(c.line);
            // Reached only when the line raised nothing, so a row that names an error fails here.
            EXPECT_EQ(c.error, nullptr) << "no error";
        } catch (const ScriptError& e) {
            // An unexpected error stops the test here, because the search below must not be given
            // a null text.
            ASSERT_NE(c.error, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        // A frame runs after refused lines as well as accepted ones, so the value is read back
        // only once the game has worked with it.
        step();
        // What the worlds's bounds hold is laid under every overlap and reset.
        flixel::FlxG::overlap(group, group);
        EXPECT_EQ(ConsoleUtil::runCommand(c.after).dynamic(), c.want) << c.after;
    }
    // What the rows left behind must also get through a game reset and the frame after it.
    flixel::FlxG::reset();
    step();
}

// Either outcome passes: a header is made, or platform::Error is raised. Any other exception
// leaves the loop and fails the test. The two extremes matter because INT32_MAX plus 1, or
// INT32_MIN negated, does not fit in an int32_t.
TEST_F(ByNameHostileLines, AWidthThatOverflowsMakesAHeaderOrAnError) {
    const ClassInfo* header = Registry::findClass("flixel.addons.ui.FlxUIDropDownHeader");
    ASSERT_NE(header, nullptr);
    for (int32_t width : {INT32_MIN, INT32_MAX, -1}) {
        try {
            header->create({Dynamic(width)});
        } catch (const platform::Error&) {
        }
    }
}

// An engine member that raises something other than the registry's error: a callback that was
// never set, a standard library refusal.
struct Raises {
    // Left empty, so calling it throws std::bad_function_call.
    std::function<void()> callback;
    void callIt() { callback(); }
    // Position 3 lies past the end of an empty string, so at() throws std::out_of_range before the
    // cast.
    int32_t outOfRange() const { return static_cast<int32_t>(std::string().at(3)); }
    int32_t get_broken() const { throw std::logic_error("broken"); }
    void set_broken(int32_t) { throw std::length_error("too long"); }
};

TEST(ByNameBoundary, EveryOtherExceptionBecomesTheRegistrysError) {
    // The flag limits the registration to once per process, so repeating the test in the same run
    // does not define the name again.
    static std::once_flag once;
    std::call_once(once, [] {
        flixel::reflect::define<Raises>("qvg.test.Raises")
            .constructorOf<>()
            .method("callIt", &Raises::callIt)
            .method("outOfRange", &Raises::outOfRange)
            .property("broken", &Raises::get_broken, &Raises::set_broken);
    });
    const ObjectRef object = Registry::findClass("qvg.test.Raises")->create({});
    ASSERT_FALSE(object.isNull());
    // Each expected text starts with the class and member name. The outOfRange entry ends after
    // the colon because the rest is the standard library's own wording, which differs between
    // implementations.
    const std::vector<std::pair<std::function<void()>, const char*>> cases = {
        {[&] { object.call("callIt"); }, "qvg.test.Raises.callIt: a callback that is not set was called"},
        {[&] { object.call("outOfRange"); }, "qvg.test.Raises.outOfRange: "},
        {[&] { object.get("broken"); }, "qvg.test.Raises.broken: broken"},
        {[&] { object.set("broken", 1); }, "qvg.test.Raises.broken: too long"},
    };
    for (const auto& [run, message] : cases) {
        try {
            run();
            ADD_FAILURE() << message << ": nothing raised";
        } catch (const platform::Error& e) {
            // This handler comes first so that the general one below sees only exceptions that
            // were not converted.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << message << ": " << e.what() << " got out";
        }
    }
}

using bynamesweep::ByNameSweep;

TEST_P(ByNameSweep, NothingCrashesAndOnlyTheRegistrysErrorGetsOut) {
    sweep(GetParam());
}

TEST_P(ByNameSweep, InOtherOrdersNothingCrashesOrHangs) {
    sweepInOtherOrders(GetParam());
}

// Sorted, so the order of the sweeps does not depend on the order in which the registry lists its
// classes.
std::vector<std::string> engineClasses() {
    std::vector<std::string> names;
    for (const ClassInfo* cls : Registry::classes()) names.push_back(cls->name());
    std::sort(names.begin(), names.end());
    return names;
}

// GoogleTest asks for these values while it sets up, before a test body runs. Classes must be
// registered by then to be swept, and qvg.test.Raises, defined inside a test, is not among them.
INSTANTIATE_TEST_SUITE_P(EveryEngineClass, ByNameSweep, ::testing::ValuesIn(engineClasses()),
                         bynamesweep::testName);

}  // namespace
