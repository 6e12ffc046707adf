/*
 * Builds log styles and keeps five shared ones, which resetStyles() creates once during static
 * initialisation. A later reset points the statics at new objects, so code that copied a pointer
 * earlier still holds the old style, with any changes made to it.
 */
#include "engine/debug/log/LogStyle.h"

namespace flixel::system::debug::log {

namespace {
const char* const BEEP = "flixel/sounds/beep";
}

// Passing nullopt for the prefix or colour still leaves a string in the field, while a null
// errorSound stays null.
LogStyle::LogStyle(std::optional<std::string> prefix_, std::optional<std::string> color_, int32_t size_,
                   bool bold_, bool italic_, bool underlined_, std::optional<std::string> errorSound_,
                   bool openConsole_, std::function<void()> callbackFunction_)
    : prefix(prefix_ ? std::move(prefix_) : std::string()),
      color(color_ ? std::move(color_) : std::string("FFFFFF")),
      size(size_),
      bold(bold_),
      italic(italic_),
      underlined(underlined_),
      errorSound(std::move(errorSound_)),
      openConsole(openConsole_),
      callbackFunction(std::move(callbackFunction_)) {}

std::shared_ptr<LogStyle> LogStyle::NORMAL;
std::shared_ptr<LogStyle> LogStyle::WARNING;
std::shared_ptr<LogStyle> LogStyle::ERROR;
std::shared_ptr<LogStyle> LogStyle::NOTICE;
std::shared_ptr<LogStyle> LogStyle::CONSOLE;

void LogStyle::resetStyles() {
    NORMAL = std::make_shared<LogStyle>();
    // Only this style and ERROR pass a sound and openConsole = true; the others keep the
    // constructor's null and false.
    WARNING = std::make_shared<LogStyle>("[WARNING] ", "D9F85C", 12, false, false, false, BEEP, true);
    ERROR = std::make_shared<LogStyle>("[ERROR] ", "FF8888", 12, false, false, false, BEEP, true);
    NOTICE = std::make_shared<LogStyle>("[NOTICE] ", "5CF878", 12, false);
    CONSOLE = std::make_shared<LogStyle>("> ", "5A96FA", 12, false);
}

namespace {
// The shared styles exist from start-up.
const bool STYLES_MADE = (LogStyle::resetStyles(), true);
}  // namespace

}  // namespace flixel::system::debug::log
