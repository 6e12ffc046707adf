#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace flixel::system::debug::log {

// How a log entry is to be shown: prefix, colour ("RRGGBB"), size and decorations, a sound, whether
// the console opens, and a function to call. The log front end takes one with every entry.
class LogStyle {
public:
    std::optional<std::string> prefix = std::string();
    std::optional<std::string> color = std::string("FFFFFF");
    int32_t size = 12;
    bool bold = false;
    bool italic = false;
    bool underlined = false;
    std::optional<std::string> errorSound;
    bool openConsole = false;
    std::function<void()> callbackFunction;

    // A null prefix or colour takes its default ("" and "FFFFFF").
    LogStyle(std::optional<std::string> prefix = std::string(),
             std::optional<std::string> color = std::string("FFFFFF"), int32_t size = 12, bool bold = false,
             bool italic = false, bool underlined = false,
             std::optional<std::string> errorSound = std::nullopt, bool openConsole = false,
             std::function<void()> callbackFunction = nullptr);

    static std::shared_ptr<LogStyle> NORMAL;
    static std::shared_ptr<LogStyle> WARNING;
    static std::shared_ptr<LogStyle> ERROR;
    static std::shared_ptr<LogStyle> NOTICE;
    static std::shared_ptr<LogStyle> CONSOLE;

    // The five shared styles made anew (start-up, tests).
    static void resetStyles();
};

}  // namespace flixel::system::debug::log
