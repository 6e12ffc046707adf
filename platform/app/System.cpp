/*
 * Turns "name=value" arguments into window attributes and holds the process's argument list.
 * Parsing takes two passes: the first splits the arguments and reduces a repeated name to its last
 * value, the second sends prefixed names through a table of setters and the rest into the free
 * parameters. The stored list is separate: parseArguments works on the vector it is handed and
 * does not read what setArguments stored.
 */
#include "platform/app/System.h"

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/Number.h"

namespace platform {

namespace {

using Setter = void (*)(WindowAttributes&, const std::string&);

// The comparison is exact, so "1", "True" and an empty value all mean false:
// "--window-resizable=1" turns off resizing, which is on by default.
bool flag(const std::string& v) {
    return v == "true";
}
// The setters assign the result even when it is empty, so a bad number replaces the earlier value
// instead of leaving it: "--window-width=abc" unsets the width, and Window then falls back to
// 1280.
std::optional<int32_t> integer(const std::string& v) {
    return parseInt(v);
}

// One row per attribute name after "--window-".
struct Row {
    // Views a string literal from the table, so it needs no storage of its own.
    std::string_view name;
    Setter set;
};

// Matched by exact, case-sensitive name. Some fields have two names, such as "depth" and
// "depth-buffer"; when both are given, the one applied last wins.
const Row kRows[] = {
    {"allow-high-dpi", [](WindowAttributes& a, const std::string& v) { a.allowHighDPI = flag(v); }},
    {"always-on-top", [](WindowAttributes& a, const std::string& v) { a.alwaysOnTop = flag(v); }},
    {"antialiasing", [](WindowAttributes& a, const std::string& v) { a.context.antialiasing = integer(v); }},
    {"background",
     [](WindowAttributes& a, const std::string& v) {
         // An empty value or "null" clears the background, which makes Window keep the stage's own
         // colour.
         a.context.background = v.empty() || v == "null" ? std::nullopt : integer(v);
     }},
    {"borderless", [](WindowAttributes& a, const std::string& v) { a.borderless = flag(v); }},
    {"colorDepth", [](WindowAttributes& a, const std::string& v) { a.context.colorDepth = integer(v); }},
    {"depth", [](WindowAttributes& a, const std::string& v) { a.context.depth = flag(v); }},
    {"depth-buffer", [](WindowAttributes& a, const std::string& v) { a.context.depth = flag(v); }},
    {"fullscreen", [](WindowAttributes& a, const std::string& v) { a.fullscreen = flag(v); }},
    {"hardware", [](WindowAttributes& a, const std::string& v) { a.context.hardware = flag(v); }},
    {"height", [](WindowAttributes& a, const std::string& v) { a.height = integer(v); }},
    {"hidden", [](WindowAttributes& a, const std::string& v) { a.hidden = flag(v); }},
    {"maximized", [](WindowAttributes& a, const std::string& v) { a.maximized = flag(v); }},
    {"minimized", [](WindowAttributes& a, const std::string& v) { a.minimized = flag(v); }},
    {"render-type", [](WindowAttributes& a, const std::string& v) { a.context.type = v; }},
    {"renderer", [](WindowAttributes& a, const std::string& v) { a.context.type = v; }},
    {"render-version", [](WindowAttributes& a, const std::string& v) { a.context.version = v; }},
    {"renderer-version", [](WindowAttributes& a, const std::string& v) { a.context.version = v; }},
    {"resizable", [](WindowAttributes& a, const std::string& v) { a.resizable = flag(v); }},
    {"stencil", [](WindowAttributes& a, const std::string& v) { a.context.stencil = flag(v); }},
    {"stencil-buffer", [](WindowAttributes& a, const std::string& v) { a.context.stencil = flag(v); }},
    {"vsync", [](WindowAttributes& a, const std::string& v) { a.context.vsync = flag(v); }},
    {"width", [](WindowAttributes& a, const std::string& v) { a.width = integer(v); }},
    {"x", [](WindowAttributes& a, const std::string& v) { a.x = integer(v); }},
    {"y", [](WindowAttributes& a, const std::string& v) { a.y = integer(v); }},
};

bool isQuote(char c) {
    return c == '"' || c == '\'';
}

}  // namespace

void System::parseArguments(WindowAttributes& attributes, const std::vector<std::string>& args) {
    // Names in the order first seen, each with its last value.
    std::vector<std::pair<std::string, std::string>> named;
    for (const auto& arg : args) {
        const auto eq = arg.find('=');
        // The first "=" splits, so "a=b=c" gives the name "a" and the value "b=c".
        if (eq == std::string::npos || eq == 0) continue;
        std::string name = arg.substr(0, eq);
        std::string value = arg.substr(eq + 1);
        // The length test keeps a value that is a single quote character from counting as its own
        // opening and closing quote.
        if (value.size() >= 2 && isQuote(value.front()) && isQuote(value.back()))
            value = value.substr(1, value.size() - 2);
        bool seen = false;
        for (auto& [n, v] : named) {
            // A repeat changes the value but keeps the first position. With depth=false,
            // depth-buffer=true, depth=false the setters run as depth=false, then
            // depth-buffer=true, so depth ends up true.
            if (n == name) {
                v = value;
                seen = true;
                break;
            }
        }
        if (!seen) named.emplace_back(std::move(name), std::move(value));
    }
    constexpr std::string_view prefix = "--window-";
    for (const auto& [name, value] : named) {
        if (!name.starts_with(prefix)) {
            // The key keeps its dashes, and emplace leaves a parameter that is already present
            // untouched.
            attributes.parameters.emplace(name, value);
            continue;
        }
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        for (const auto& row : kRows) {
            if (row.name == rest) {
                row.set(attributes, value);
                break;
            }
        }
    }
}

namespace {
// A function-local static is built on first use, so it is ready even for code that runs during
// static initialisation.
std::vector<std::string>& commandLine() {
    static std::vector<std::string> args;
    return args;
}
}  // namespace

const std::vector<std::string>& System::arguments() {
    return commandLine();
}

// Replaces the contents of the one shared vector, so a reference obtained from arguments() sees
// the new list, while references to its old elements become invalid.
void System::setArguments(std::vector<std::string> args) {
    commandLine() = std::move(args);
}

}  // namespace platform
