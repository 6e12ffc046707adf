#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct lua_State;
class ModchartState;

// The host functions' side of a call from a script: the arguments converted as every host function
// takes them, and the one result it may give back.
//
// Int: the number truncated toward zero (NaN and infinities 0, clamped to the Int range first);
// Float: the number (NaN and infinities 0); String: a string as it is, a number as its "%.15g"
// text, anything else absent; Bool: true for true and for a number whose whole part is not 0.
// A missing argument reads as nil.
class LuaArgs {
public:
    static constexpr int kMaxArguments = 5;
    // Texts the host keeps for the script (sprite keys, tween completions and their actors,
    // character keys) are at most this long.
    static constexpr std::size_t kMaxKeptText = 256;

    LuaArgs(lua_State* L_, int count) : L(L_), _count(count) {}
    int count() const { return _count; }
    int32_t integer(int index) const;
    double number(int index) const;
    // The number as the script gave it (NaN and infinities too); false for another kind.
    bool rawNumber(int index, double& value) const;
    std::optional<std::string_view> text(int index);
    // The text, or the empty text when absent.
    std::string_view textOr(int index) { return text(index).value_or(std::string_view()); }
    bool flag(int index) const;
    // A text the host keeps (absent: empty); past kMaxKeptText bytes refused with an error that
    // names `what`.
    std::string keptText(int index, std::string_view what);
    std::optional<std::string> keptTextIfGiven(int index, std::string_view what);

    // Results: each returns the count of values given back.
    int none() const { return 0; }
    int giveNumber(double value);
    int giveInt(int32_t value);
    int giveFlag(bool value);
    int giveText(std::string_view value);

    lua_State* const L;

private:
    int _count;
    // Numbers given as text, formatted here (written before they are read).
    char _texts[kMaxArguments][32];
};

// A host function: converts its arguments, does its work, gives back at most one value. Errors are
// thrown (platform::Error); the dispatcher turns them into a Lua error naming the function.
using HostFunction = int (*)(ModchartState& state, LuaArgs& args);
struct HostEntry {
    const char* name;
    HostFunction function;
    // Its work is small by nature (a member found by name, read or written): it runs as a quick
    // host call, whose time is the script's whole (LuaSandbox::Work::Quick).
    bool quick = false;
};

// The host functions in the order they are registered.
std::span<const HostEntry> actorFunctions();
std::span<const HostEntry> songFunctions();
std::span<const HostEntry> tweenFunctions();

// Raises the error every host function gives for a missing thing: "<what> <name>".
[[noreturn]] void missing(std::string_view what, std::string_view name);
// Raises for an Int index.
[[noreturn]] void missing(std::string_view what, int32_t index);
