/*
 * Drives the debug console as a user would: command strings go in, and values, script errors and
 * changes to a real sprite come out. The fixture initialises the static ConsoleUtil and registers
 * a sprite, a null and a function, which commands then reach by name through the interpreter. One
 * helper returns a command's result and another the error it raises. The last tests use no fixture
 * and call the static functions directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/debug/console/ConsoleUtil.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"

using flixel::system::debug::console::ConsoleUtil;
using flixel::system::debug::console::script::ScriptError;
using Kind = ScriptError::Kind;
using flixel::reflect::ObjectRef;
using flixel::reflect::Value;
using platform::Dynamic;

namespace {

class ConsoleTest : public ::testing::Test {
protected:
    // Runs before each test, so each starts with a new sprite at (5, 6) even when the last one
    // moved it. init has to come first, since registering before it raises an error.
    void SetUp() override {
        ConsoleUtil::init();
        sprite = std::make_shared<flixel::FlxSprite>(5, 6);
        ConsoleUtil::registerObject("sprite", Value(ObjectRef(sprite)));
        ConsoleUtil::registerObject("nothing", Value());
        ConsoleUtil::registerFunction("twice", Value(Dynamic::function([](const std::vector<Dynamic>& a) {
                                          return Dynamic(a.at(0).asFloat() * 2);
                                      })));
    }
    static Dynamic run(const std::string& command) { return ConsoleUtil::runCommand(command).dynamic(); }
    // The error a command raises, with its kind and detail.
    static ScriptError failure(const std::string& command) {
        try {
            ConsoleUtil::runCommand(command);
        } catch (const ScriptError& e) {
            return e;
        }
        // Records a failure without stopping the test, so a table of commands carries on with its
        // next case.
        ADD_FAILURE() << command << " raised nothing";
        return ScriptError(Kind::ECustom, "");
    }
    std::shared_ptr<flixel::FlxSprite> sprite;
};

TEST_F(ConsoleTest, CommandsEvaluateThroughTheRegisteredNames) {
    struct Case {
        const char* command;
        Dynamic want;
    };
    // The cases share one sprite and run in order: x is set to 12, so x + y is 12 + 6 = 18, and
    // setPosition then leaves y at 4. Writing index 2 of a one-element array extends it to length
    // 3.
    const Case cases[] = {
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3;", 9},
        {"7 / 2", 3.5},
        {"-0x10 + 1", -15},
        {"'a' + 1 + \"b\"", "a1b"},
        {"[1, 2, 3][2]", 3},
        {"!(1 < 2) || 2 >= 2", true},
        {"twice(21)", 42.0},
        {"sprite.x", 5.0},
        {"sprite.x = 12", 12},
        {"sprite.x + sprite.y", 18.0},
        {"sprite.setPosition(3, 4); sprite.y", 4.0},
        {"var n : Int = 4; n * 2", 8},
        {"var list : Array<Int> = [1]; list[2] = 5; list.length", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.command), c.want) << c.command;
    EXPECT_EQ(sprite->x, 3);

    Dynamic json = run(R"({"a": 1, b: [true, null], "c d": {"e": "f"}})");
    ASSERT_TRUE(json.isRecord());
    EXPECT_EQ(json.toJson(), R"({"a":1,"b":[true,null],"c d":{"e":"f"}})");

    // A single declaration stays for later commands; one inside a block ends with it.
    run("var kept = 3");
    EXPECT_EQ(run("kept + 1"), 4);
    auto globals = ConsoleUtil::interp->getGlobals();
    EXPECT_EQ(globals.front(), "kept");
    EXPECT_NE(std::find(globals.begin(), globals.end(), "sprite"), globals.end());
    // The table declared n in a command of two statements, which runs as a block, so the name is
    // gone by now.
    EXPECT_EQ(failure("n").kind, Kind::EUnknownVariable);
}

TEST_F(ConsoleTest, BadCommandsRaiseTheInterpretersErrorAndChangeNothing) {
    struct Case {
        const char* command;
        Kind kind;
        const char* detail;
    };
    // The whole command is parsed before any of it runs: in the first case the valid sprite.x = 99
    // has no effect because the text after it is incomplete.
    const Case cases[] = {
        {"sprite.x = 99; 1 +", Kind::EUnexpectedEnd, ""},
        {"sprite.x = = 99", Kind::EUnexpected, "="},
        {"sprite.x = 99;;;", Kind::EUnexpected, ";"},  // only one final ";" is dropped
        {"sprite.x = 'unclosed", Kind::EUnterminatedString, ""},
        {"sprite.x = 99 # 1", Kind::EInvalidChar, "#"},
        {"sprite.x = missing", Kind::EUnknownVariable, "missing"},
        {"sprite.x = 'text'", Kind::ECustom, ""},  // the registry refuses the kind
        {"File.getContent('/etc/passwd')", Kind::EUnknownVariable, "File"},
        {"sprite.x = sprite", Kind::ECustom, ""},
        {"nothing.x", Kind::EInvalidAccess, "x"},
        {"nothing.x = 99", Kind::EInvalidAccess, "x"},
        {"sprite.notAField.y", Kind::EInvalidAccess, "y"},
        {"nothing.kill()", Kind::EInvalidAccess, "kill"},
        {"sprite.x()", Kind::ECustom, ""},
        {"twice + 1", Kind::EInvalidOp, "+"},
        {"sprite.x = 1 = 2", Kind::EInvalidOp, "="},
    };
    for (const Case& c : cases) {
        ScriptError e = failure(c.command);
        EXPECT_EQ(e.kind, c.kind) << c.command << ": " << e.what();
        // An empty detail in the table means that the kind alone is compared.
        if (*c.detail) {
            EXPECT_EQ(e.detail, c.detail) << c.command;
        }
        EXPECT_EQ(sprite->x, 5) << c.command;
    }
    EXPECT_NE(std::string(failure("nothing.visible").what()).find("visible"), std::string::npos);

    // Hostile nesting is refused before it is followed.
    EXPECT_EQ(failure(std::string(100000, '(') + "1" + std::string(100000, ')')).kind, Kind::ETooDeep);
    EXPECT_EQ(failure(std::string(100000, '-') + "1").kind, Kind::ETooDeep);
    // These brackets are never closed, yet the answer is ETooDeep and not EUnexpectedEnd: the
    // depth is checked on the way down, before the end of the text is reached.
    EXPECT_EQ(failure(std::string(100000, '[')).kind, Kind::ETooDeep);
}

TEST_F(ConsoleTest, OneFinalSemicolonIsDropped) {
    auto plain = ConsoleUtil::parseCommand("sprite.x");
    auto ended = ConsoleUtil::parseCommand("sprite.x;");
    EXPECT_EQ(ended->kind, plain->kind);
    EXPECT_EQ(ended->name, plain->name);
    EXPECT_EQ(ConsoleUtil::runExpr(ended).dynamic(), Dynamic(5.0));
    // One semicolon is dropped and the other ends the statement; a third would have no statement
    // to end.
    EXPECT_NO_THROW(ConsoleUtil::parseCommand("sprite.x;;"));
    EXPECT_THROW(ConsoleUtil::parseCommand("sprite.x;;;"), ScriptError);
}

TEST_F(ConsoleTest, RegistrationTakesObjectsAndFunctionsOnly) {
    // Numbers, booleans and functions given to registerObject are ignored without an error, while
    // a string is accepted. Null passes registerObject, as the fixture's "nothing" shows, but not
    // registerFunction.
    ConsoleUtil::registerObject("number", Value(3));
    ConsoleUtil::registerObject("flag", Value(true));
    ConsoleUtil::registerObject("text", Value("hi"));
    ConsoleUtil::registerObject(
        "fn", Value(Dynamic::function([](const std::vector<Dynamic>&) { return Dynamic(); })));
    ConsoleUtil::registerFunction("notAFunction", Value(3));
    ConsoleUtil::registerFunction("nullFunction", Value());
    ConsoleUtil::registerObject("FlxG", Value(ObjectRef::ofClass("flixel.FlxG")));
    auto& vars = ConsoleUtil::interp->variables;
    for (const char* ignored : {"number", "flag", "fn", "notAFunction", "nullFunction"})
        EXPECT_EQ(vars.count(ignored), 0u) << ignored;
    EXPECT_EQ(vars.count("nothing"), 1u);
    EXPECT_EQ(run("text.length"), 2);
    EXPECT_EQ(run("FlxG.debugger.precision"), 3);
    ConsoleUtil::registerObject("sprite", Value("replaced"));
    EXPECT_EQ(run("sprite"), "replaced");

    // Iterators drain into arrays.
    int left = 3;
    // A record with hasNext and next functions counts as an iterator. next returns left before
    // lowering it, giving 3, 2, 1, and at 0 hasNext ends the loop.
    Dynamic it = Dynamic::record();
    it.set("hasNext", Dynamic::function([&](const std::vector<Dynamic>&) { return Dynamic(left > 0); }));
    it.set("next", Dynamic::function([&](const std::vector<Dynamic>&) { return Dynamic(left--); }));
    EXPECT_EQ(ConsoleUtil::interp->toArray(it).toJson(), "[3,2,1]");
    ConsoleUtil::log(Value("shown nowhere"));
}

TEST(ConsoleUtilStatics, FieldsFoldAccessorsAndSortUnderscoresLast) {
    std::vector<std::string> fields{"Zeta", "alpha", "_b", "_A"};
    // sortFields gives back the whole list but also changes its argument: afterwards fields holds
    // just the names without an underscore, sorted. Case is ignored, so alpha comes before Zeta.
    EXPECT_EQ(ConsoleUtil::sortFields(fields), (std::vector<std::string>{"alpha", "Zeta", "_A", "_b"}));
    EXPECT_EQ(fields, (std::vector<std::string>{"alpha", "Zeta"}));

    auto names = ConsoleUtil::getFields(Value(ObjectRef(flixel::FlxG::debugger)));
    auto count = [&](const char* n) { return std::count(names.begin(), names.end(), n); };
    EXPECT_EQ(count("visible"), 1);  // a property and its accessors: listed once
    EXPECT_EQ(count("get_visible"), 0);
    EXPECT_EQ(count("set_drawDebug"), 0);
    EXPECT_EQ(count("precision"), 1);
    // Compares just the first characters: no underscore name may come before a plain one, whatever
    // the order within each part.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return (a[0] == '_') < (b[0] == '_');
    }));

    // An accessor is folded into its property name even when no such property is there: get_only
    // gives only. __constructs__ is left out.
    Dynamic record = Dynamic::record();
    record.set("get_only", 1);
    record.set("__constructs__", 0);
    record.set("b", 2);
    EXPECT_EQ(ConsoleUtil::getFields(Value(record)), (std::vector<std::string>{"b", "only"}));
    EXPECT_TRUE(ConsoleUtil::getFields(Value(3)).empty());
    EXPECT_TRUE(ConsoleUtil::getFields(Value()).empty());
}

TEST(ConsoleUtilStatics, CallsBeforeInitAreRefused) {
    // The unary plus turns each lambda into a plain function pointer; without it the three have
    // different types and the list's type could not be deduced.
    for (auto call : {+[] { ConsoleUtil::runCommand("1"); }, +[] { ConsoleUtil::parseCommand("1"); },
                      +[] { ConsoleUtil::registerObject("a", Value("b")); }}) {
        try {
            call();
            ADD_FAILURE() << "no error before init";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("ConsoleUtil.init"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
