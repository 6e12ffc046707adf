/*
 * Turns the Lua stack values a script passes into the C++ values host functions work with, and
 * pushes their result back. A missing argument or one of the wrong kind becomes 0, false or an
 * absent text instead of an error, while an overlong kept text throws. Each give method pushes one
 * value and returns 1, the result count handed back to Lua.
 */
#include "scripting/ModchartCalls.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/Error.h"

extern "C" {
#include <lua.h>
}

namespace {

double finiteOrZero(double v) {
    return std::isfinite(v) ? v : 0.0;
}

}  // namespace

double LuaArgs::number(int index) const {
    // The type test comes first because lua_tonumber would also convert a numeric string; here the
    // text "12" reads as 0.
    if (index > _count || lua_type(L, index) != LUA_TNUMBER) return 0;
    return finiteOrZero(lua_tonumber(L, index));
}

bool LuaArgs::rawNumber(int index, double& value) const {
    if (index > _count || lua_type(L, index) != LUA_TNUMBER) return false;
    value = lua_tonumber(L, index);
    return true;
}

int32_t LuaArgs::integer(int index) const {
    const double v = std::trunc(number(index));
    // Clamped before the cast, since converting an out-of-range double to int32_t is undefined:
    // 3e9 gives 2147483647, -3.7 gives -3.
    return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

std::optional<std::string_view> LuaArgs::text(int index) {
    if (index > _count) return std::nullopt;
    switch (lua_type(L, index)) {
        case LUA_TSTRING: {
            size_t size = 0;
            const char* s = lua_tolstring(L, index, &size);
            // The view points into Lua's own string, so it holds only while Lua keeps that string
            // alive.
            return std::string_view(s, size);
        }
        case LUA_TNUMBER: {
            // Formatted here, not by Lua (which would turn the argument itself into a string).
            char* buffer = _texts[index - 1];
            const double v = lua_tonumber(L, index);
            // Whole numbers (strum indexes, mostly) as "%.15g" writes them, without its cost.
            if (v == std::trunc(v) && std::fabs(v) < 1e15 && !(v == 0 && std::signbit(v))) {
                // Takes 3.0 to "3"; 1e15, fractions, negative zero, NaN and infinities go to
                // snprintf below.
                const auto end =
                    std::to_chars(buffer, buffer + sizeof _texts[0], static_cast<long long>(v)).ptr;
                return std::string_view(buffer, static_cast<size_t>(end - buffer));
            }
            const int n = std::snprintf(buffer, sizeof _texts[0], "%.15g", v);
            return std::string_view(buffer, static_cast<size_t>(std::max(0, n)));
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::string> LuaArgs::keptTextIfGiven(int index, std::string_view what) {
    const auto given = text(index);
    if (!given) return std::nullopt;
    if (given->size() > kMaxKeptText)
        throw platform::Error(std::string(what) + " is " + std::to_string(given->size()) + " bytes long (" +
                              std::to_string(kMaxKeptText) + " at most)");
    // Copied, because the view may point into Lua's memory or this object's buffer.
    return std::string(*given);
}

std::string LuaArgs::keptText(int index, std::string_view what) {
    return keptTextIfGiven(index, what).value_or(std::string());
}

bool LuaArgs::flag(int index) const {
    if (index > _count) return false;
    if (lua_type(L, index) == LUA_TBOOLEAN) return lua_toboolean(L, index) != 0;
    // A number counts by its whole part: 0.5 is false, -1 is true, and a string is false.
    return integer(index) != 0;
}

int LuaArgs::giveNumber(double value) {
    lua_pushnumber(L, value);
    return 1;
}

int LuaArgs::giveInt(int32_t value) {
    lua_pushnumber(L, value);
    return 1;
}

int LuaArgs::giveFlag(bool value) {
    lua_pushboolean(L, value ? 1 : 0);
    return 1;
}

int LuaArgs::giveText(std::string_view value) {
    lua_pushlstring(L, value.data(), value.size());
    return 1;
}

void missing(std::string_view what, std::string_view name) {
    throw platform::Error(std::string(what) + " \"" + std::string(name) + "\"");
}

void missing(std::string_view what, int32_t index) {
    throw platform::Error(std::string(what) + " " + std::to_string(index));
}
