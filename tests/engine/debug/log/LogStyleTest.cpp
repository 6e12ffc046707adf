/*
 * Checks the shared log styles field by field, then the defaults of a new style and the reset of a
 * changed one. The shared styles are static and outlive a test, so a test that writes to one has
 * to call resetStyles() before it ends, or later tests would read the changed fields.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/debug/log/LogStyle.h"
#include "engine/reflect/Registry.h"

using flixel::system::debug::log::LogStyle;

namespace {

struct Row {
    const char* name;
    // Points at the static holder instead of copying it, so the row reads whichever style the
    // holder has when it is checked.
    std::shared_ptr<LogStyle>* style;
    const char* prefix;
    const char* color;
    std::optional<std::string> sound;
    bool openConsole;
};

TEST(LogStyle, TheFiveSharedStylesCarryTheirFields) {
    const Row rows[] = {
        {"NORMAL", &LogStyle::NORMAL, "", "FFFFFF", std::nullopt, false},
        {"WARNING", &LogStyle::WARNING, "[WARNING] ", "D9F85C", "flixel/sounds/beep", true},
        {"ERROR", &LogStyle::ERROR, "[ERROR] ", "FF8888", "flixel/sounds/beep", true},
        {"NOTICE", &LogStyle::NOTICE, "[NOTICE] ", "5CF878", std::nullopt, false},
        {"CONSOLE", &LogStyle::CONSOLE, "> ", "5A96FA", std::nullopt, false},
    };
    for (const Row& r : rows) {
        const LogStyle& s = **r.style;
        EXPECT_EQ(s.prefix, r.prefix) << r.name;
        EXPECT_EQ(s.color, r.color) << r.name;
        EXPECT_EQ(s.size, 12) << r.name;
        EXPECT_FALSE(s.bold || s.italic || s.underlined) << r.name;
        EXPECT_EQ(s.errorSound, r.sound) << r.name;
        EXPECT_EQ(s.openConsole, r.openConsole) << r.name;
        EXPECT_FALSE(s.callbackFunction) << r.name;
        // Reachable by name, as the same object.
        auto byName = flixel::reflect::ObjectRef::ofClass("flixel.system.debug.log.LogStyle").get(r.name);
        EXPECT_EQ(byName.asObject().as<LogStyle>(), *r.style) << r.name;
    }
}

TEST(LogStyle, NewStyleDefaultsAndNullStrings) {
    LogStyle plain;
    EXPECT_NE(&plain, LogStyle::NORMAL.get());
    EXPECT_EQ(plain.prefix, LogStyle::NORMAL->prefix);
    EXPECT_EQ(plain.color, LogStyle::NORMAL->color);
    EXPECT_EQ(plain.errorSound, std::nullopt);

    // Missing strings take plain fallbacks, an empty prefix and white, while the size given is
    // kept.
    LogStyle nulls(std::nullopt, std::nullopt, 9, true, false, false, std::nullopt);
    EXPECT_EQ(nulls.prefix, "");
    EXPECT_EQ(nulls.color, "FFFFFF");
    EXPECT_EQ(nulls.errorSound, std::nullopt);
    EXPECT_EQ(nulls.size, 9);

    // Shared styles are writable and come back with the engine's reset.
    LogStyle::CONSOLE->prefix = "$ ";
    LogStyle::resetStyles();
    // Read through the holder again, so the check works whether the reset refills the object or
    // puts a new one there.
    EXPECT_EQ(LogStyle::CONSOLE->prefix, "> ");
}

}  // namespace
