/*
 * Expands the key list into an ordered name table and derives from it one map for each direction
 * of lookup. Each of the three is built on first use and then kept for the life of the program, so
 * the references handed out stay valid.
 */
#include "engine/input/keyboard/FlxKey.h"

namespace flixel::input::keyboard {

const std::vector<std::pair<std::string, int32_t>>& FlxKey::entries() {
    static const std::vector<std::pair<std::string, int32_t>> table = [] {
        std::vector<std::pair<std::string, int32_t>> t;
        t.emplace_back("ANY", ANY);
// Stringizing the macro argument makes the text identical to the constant's name, so the two
// cannot drift apart.
#define QVG_FLX_KEY_ENTRY(name, code) t.emplace_back(#name, code);
        QVG_FLX_KEYS(QVG_FLX_KEY_ENTRY)
#undef QVG_FLX_KEY_ENTRY
        return t;
    }();
    return table;
}

const std::unordered_map<std::string, int32_t>& FlxKey::fromStringMap() {
    static const std::unordered_map<std::string, int32_t> map = [] {
        std::unordered_map<std::string, int32_t> m;
        for (const auto& [name, code] : entries()) m.emplace(name, code);
        return m;
    }();
    return map;
}

const std::unordered_map<int32_t, std::string>& FlxKey::toStringMap() {
    static const std::unordered_map<int32_t, std::string> map = [] {
        std::unordered_map<int32_t, std::string> m;
        // emplace keeps the first entry for a code, so if two names ever shared one, the earlier
        // in the list would be returned.
        for (const auto& [name, code] : entries()) m.emplace(code, name);
        return m;
    }();
    return map;
}

// Upper-cases a copy before the lookup: "enter" becomes "ENTER" and gives 13, and "any" gives ANY.
int32_t FlxKey::fromString(const std::string& name) {
    std::string upper = name;
    // Only ASCII letters change; names are ASCII, anything else cannot match anyway.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const auto& map = fromStringMap();
    auto it = map.find(upper);
    return it == map.end() ? NONE : it->second;
}

std::optional<std::string> FlxKey::toString(int32_t code) {
    const auto& map = toStringMap();
    auto it = map.find(code);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

}  // namespace flixel::input::keyboard
