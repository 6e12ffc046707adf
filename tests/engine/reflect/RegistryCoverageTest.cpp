/*
 * Compares the classes that a scan of the engine's headers finds with the classes the registry can
 * reach by name, and fails for a class that is neither registered nor excused with a reason. Two
 * tables hold the excuses, and their own names are checked against the scan, so an excuse can't
 * outlive its class. Further tests start from the registry instead: its names must be dotted, its
 * methods must be found again under their names, and entries must exist without an instance. The
 * comparison works on qualified C++ names, while look-ups by name use the dotted ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/reflect/Registry.h"
#include "qvg/SourceRoot.h"
#include "support/HeaderClasses.h"

using flixel::reflect::Registry;

namespace {

// Maps a qualified C++ name such as flixel::util::FlxSort to the header it was found in; the
// header appears only in the failure text. The scan reads the source tree when the test runs, so
// the engine folder must exist under QVG_SOURCE_ROOT at that time.
std::map<std::string, std::string> engineClasses() {
    return testing_support::classesDeclaredIn(std::filesystem::path(QVG_SOURCE_ROOT) / "engine");
}

using testing_support::demangle;

// Declared on purpose without an entry, with the reason.
const std::map<std::string, const char*> LEFT_OUT = {
    {"flixel::reflect::ClassBuilder", "the registry itself"},
    {"flixel::reflect::ClassInfo", "the registry itself"},
    {"flixel::reflect::DeclaredAt", "the registry itself"},
    {"flixel::reflect::FieldRef", "the registry itself"},
    {"flixel::reflect::Method", "the registry itself"},
    {"flixel::reflect::MethodRef", "the registry itself"},
    {"flixel::reflect::ObjectRef", "the registry itself"},
    {"flixel::reflect::Property", "the registry itself"},
    {"flixel::reflect::Registry", "the registry itself"},
    {"flixel::reflect::Value", "the registry itself"},
    {"flixel::math::FlxVector",
     "its operations are the point's; flixel.math.FlxVector names the point class"},
    {"flixel::tweens::TweenOptions", "given by name as an options record"},
    {"flixel::addons::api::FlxGameJolt",
     "a network client with typed C++ callbacks; no script or layout reaches it by name"},
    {"flixel::util::HarmonySet", "given by name as a plain record"},
    {"flixel::util::TriadSet", "given by name as a plain record"},
    {"flixel::group::FlxTypedGroupIterator", "C++ iteration over a group's members"},
    {"flixel::group::MemberIndex", "a group's C++ index of its members' slots, kept by its operations"},
    {"flixel::util::LineStyle", "given by name as a record (the drawing helpers)"},
    {"flixel::system::FlxSoundAsset", "given by name as an asset key"},
    {"flixel::input::gamepad::mappings::ControlRow", "a mapping's C++ lookup table, behind its operations"},
    {"flixel::input::gamepad::mappings::MappingRow", "a mapping's C++ lookup table, behind its operations"},
    {"flixel::input::gamepad::mappings::MappingTable", "a mapping's C++ lookup table, behind its operations"},
    {"flixel::util::FlxListener", "a signal's C++ listener; by name a listener is a function value"},
    {"flixel::util::FlxListenerId", "a signal's C++ listener; by name a listener is a function value"},
    {"flixel::util::FlxSignalHandler", "a signal's C++ listener; by name a listener is a function value"},
    {"flixel::ui::FlxTypedButton",
     "a template over its label: declared as its base, flixel.ui.FlxTypedButton"},
    {"flixel::IFlxBasic", "an interface: reached through the classes implementing it"},
    {"flixel::IFlxSprite", "an interface: reached through the classes implementing it"},
    {"flixel::addons::effects::chainable::IFlxEffect",
     "an interface: reached through the classes implementing it"},
    {"flixel::addons::ui::interfaces::IEventGetter",
     "an interface: reached through the classes implementing it"},
    {"flixel::addons::ui::interfaces::IFireTongue",
     "an interface: reached through the classes implementing it"},
    {"flixel::addons::ui::interfaces::IFlxUIClickable",
     "an interface: reached through the classes implementing it"},
    {"flixel::addons::ui::interfaces::IFlxUIState",
     "an interface: reached through the classes implementing it"},
    {"flixel::addons::ui::interfaces::IFlxUIWidget",
     "an interface: reached through the classes implementing it"},
    {"flixel::addons::ui::interfaces::IHasParams",
     "an interface: reached through the classes implementing it"},
    {"flixel::addons::ui::interfaces::ILabeled", "an interface: reached through the classes implementing it"},
    {"flixel::addons::ui::interfaces::IFlxUIButton",
     "an interface: reached through the classes implementing it"},
    {"flixel::addons::ui::interfaces::IResizable",
     "an interface: reached through the classes implementing it"},
    {"flixel::addons::ui::interfaces::ICursorPointable", "a marker interface without members"},
    {"flixel::addons::ui::MaxMinSize", "a layout's size bounds, given by name as a plain record"},
    {"flixel::addons::ui::CursorListEntry", "one of the cursor's widget lists, a plain record"},
    {"flixel::addons::ui::GamepadAutoConnectPreference", "a plain value: the cursor's controller choice"},
    {"flixel::group::IFlxGroupHolder", "an interface: reached through the classes implementing it"},
    {"flixel::input::IFlxInput", "an interface: reached through the classes implementing it"},
    {"flixel::input::IFlxInputManager", "an interface: reached through the classes implementing it"},
    {"flixel::util::IFlxDestroyable", "an interface: reached through the classes implementing it"},
    {"flixel::util::IFlxPool", "an interface: reached through the classes implementing it"},
    {"flixel::util::IFlxPooled", "an interface: reached through the classes implementing it"},
    {"flixel::util::IFlxSignal", "an interface: reached through the classes implementing it"},
    {"flixel::system::debug::DebuggerImage", "the drawing base of the debugger's pictures, each declared"},
    {"flixel::system::debug::console::script::Expr",
     "the console language's syntax tree, behind ConsoleUtil"},
    {"flixel::system::debug::console::script::Interp",
     "the console language's evaluator, behind ConsoleUtil"},
    {"flixel::system::debug::console::script::Parser", "the console language's parser, behind ConsoleUtil"},
    {"flixel::system::debug::console::script::ScriptError", "the console language's error, a C++ exception"},
    {"flixel::graphics::DecodedPictures",
     "the decoded-picture store under the asset cache; reached by name through FlxG.bitmap's operations"},
    {"flixel::virtualTableReads::SetTo", "a C++ test switch of the engine's step shortcuts"},
};

// Classes without an entry, each with why.
const std::map<std::string, const char*> NOT_YET = {
    {"flixel::addons::ui::Xml",
     "a parsed layout element, read by the layout code; documents are given by name as text"},
    {"flixel::animation::AnimationTable",
     "the controller's C++ storage of its animations, reached through its operations"},
    {"flixel::animation::AnimationSet",
     "animation definitions shared in C++ between sprites of one look; each sprite's animations are "
     "reached through its controller's operations"},
    {"flixel::animation::OutOfLineFunction",
     "the controller's C++ holder of a callback; the callbacks are reached as function values"},
    {"flixel::graphics::tile::FlxDrawBaseItem",
     "the renderer's draw batch, built and flushed inside a frame"},
    {"flixel::graphics::tile::FlxDrawQuadsItem",
     "the renderer's draw batch, built and flushed inside a frame"},
    {"flixel::graphics::tile::FlxDrawTrianglesItem",
     "the renderer's draw batch, built and flushed inside a frame"},
    {"flixel::util::FlxArrayUtil", "C++ helpers over std::vector templates; scripts use their own arrays"},
    {"flixel::util::FlxDestroyUtil", "C++ release helpers over any pointer type (templates)"},
    {"flixel::util::FlxSort", "C++ comparators handed to std::sort; scripts sort with their own functions"},
    {"flixel::util::_FlxUnicodeUtil::UnicodeBuffer", "C++ text buffer behind the Unicode helpers"},
};

}  // namespace

// Unexcused classes are collected first and reported in one failure, so a single run shows the
// whole list of entries still to be declared.
TEST(RegistryCoverage, EveryEngineClassHasAnEntry) {
    // Filled with C++ names rather than dotted ones, because the header scan and both tables are
    // keyed that way.
    std::set<std::string> registered;
    // A template is covered by any registered instantiation (FlxRange<double>, FlxPool<FlxPoint>).
    for (const auto* cls : Registry::classes()) {
        // The spelling of name() is up to the implementation, and GCC and Clang give a mangled
        // one. Without demangling, no registered class would match a scanned name.
        std::string name = demangle(cls->_type.name());
        // FlxRange<double> is cut to FlxRange, the name the header scan gives a template. A name
        // without '<' stays whole, since find then returns npos and substr takes everything. Two
        // instantiations of one template fall together into one entry of the set.
        registered.insert(name.substr(0, name.find('<')));
    }

    const auto classes = engineClasses();
    // Guards against an empty pass: if the scan found nothing, the loop below would have nothing
    // to report as missing. It is an ASSERT because the later checks mean nothing without a real
    // list; exactly 100 classes would still fail.
    ASSERT_GT(classes.size(), 100u) << "the header scan found too little: " << QVG_SOURCE_ROOT;
    std::vector<std::string> missing;
    for (const auto& [name, header] : classes) {
        // With start position 0, rfind can match only at the beginning, so this tests for a
        // prefix. A name holding the same text further on is not skipped.
        if (name.rfind("flixel::reflect::detail::", 0) == 0) continue;  // the registry's own helpers
        // One of the three is enough to pass. Names must match exactly, so a table entry has to
        // carry the full namespace and no template arguments.
        if (registered.count(name) || LEFT_OUT.count(name) || NOT_YET.count(name)) continue;
        missing.push_back(name + " (" + header + ")");
    }
    // Each missing class goes on its own indented line, together with its header, to make a long
    // failure readable.
    std::string list;
    for (const auto& m : missing) list += "\n  " + m;
    // EXPECT rather than ASSERT, so the checks of the two tables below still run when classes are
    // missing.
    EXPECT_TRUE(missing.empty())
        << "engine classes without a by-name entry (declare them in their folder's *Properties.cpp):" << list;

    // The lists name only classes that exist, and a class that gets its entry leaves them.
    for (const auto& [name, why] : LEFT_OUT) EXPECT_TRUE(classes.count(name)) << name << " is gone";
    // The reason text is not read here; it serves the person reading the table.
    for (const auto& [name, why] : NOT_YET) {
        EXPECT_TRUE(classes.count(name)) << name << " is gone";
        // Fails as soon as a listed class is registered, so whoever adds the entry must delete the
        // line from NOT_YET in the same change.
        EXPECT_FALSE(registered.count(name)) << name << " is registered now: remove it from the list";
    }
}

// Makes the round trip from each listed name to its class, and from each of the class's methods
// back to the same method.
TEST(RegistryCoverage, EveryEntryHasADottedNameAndResolves) {
    for (const std::string& name : Registry::classNames()) {
        const auto* cls = Registry::findClass(name);
        // Stops the test at the first unresolved name, because cls is dereferenced below.
        ASSERT_NE(cls, nullptr) << name;
        // A dot anywhere satisfies this: flixel.FlxSprite passes, a bare FlxSprite does not.
        EXPECT_NE(name.find('.'), std::string::npos) << name << " is not a full dotted name";
        // Members are unique per class and kind, and every operation can be found again.
        std::set<std::string> seen;
        for (const auto& m : cls->methods()) {
            // insert reports false in second when the name was already in the set, which is how a
            // repeated method name shows up.
            EXPECT_TRUE(seen.insert(m.name).second) << name << "." << m.name;
            // The look-up also takes an object pointer. Null will do here, since the method is
            // compared and not called.
            void* object = nullptr;
            // Compares addresses, so the look-up must return this very element and not an equal
            // one. That is also why the loop binds m by reference: a copy would have an address of
            // its own and fail for each method.
            EXPECT_EQ(cls->findMethod(m.name, object), &m) << name << "." << m.name;
        }
    }
}

// Entries exist from start-up, not from the first instance of their class: nothing registers
// lazily (the shared test main registers as the program's start-up does).
TEST(RegistryCoverage, EntriesExistBeforeAnyInstance) {
    // Neither class is instantiated in this test; the entry and its members are asked for through
    // the class alone.
    const auto* typeText = Registry::findClass("flixel.addons.text.FlxTypeText");
    ASSERT_NE(typeText, nullptr);
    // Passed as the object to both look-ups, standing for the instance that does not exist.
    void* none = nullptr;
    EXPECT_NE(typeText->findMethod("start", none), nullptr);
    const auto* sound = Registry::findClass("flixel.system.FlxSound");
    ASSERT_NE(sound, nullptr);
    // The volume is looked up with find, whereas the operation above went through findMethod.
    EXPECT_NE(sound->find("volume", none), nullptr);
}
