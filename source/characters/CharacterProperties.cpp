// The characters' by-name declarations: fields, methods as function values, and constructors.

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "characters/HealthIcon.h"
#include "characters/MenuCharacter.h"
#include "characters/SongCharacter.h"
#include "engine/reflect/Registry.h"
#include "platform/Error.h"

namespace {

using platform::Dynamic;
using Args = std::vector<Dynamic>;

// Gives the argument at `i`, or one shared null when the caller passed fewer. The null is static
// because the function returns a reference, which a local value would leave dangling. The by-name
// methods below can therefore read optional trailing arguments without checking the count.
const Dynamic& arg(const Args& args, size_t i) {
    static const Dynamic null;
    return i < args.size() ? args[i] : null;
}
// A missing argument reaches stringOr as null, so it takes the same fallback path as one passed as
// null.
std::string stringArg(const Args& a, size_t i, const std::string& fallback) {
    return arg(a, i).stringOr(fallback);
}
double floatArg(const Args& a, size_t i, double fallback = 0) {
    return arg(a, i).floatOr(fallback);
}
int32_t intArg(const Args& a, size_t i, int32_t fallback = 0) {
    return arg(a, i).intOr(fallback);
}
bool boolArg(const Args& a, size_t i, bool fallback = false) {
    return arg(a, i).boolOr(fallback);
}

// Builds a new record on each read, each animation name holding an [x, y] array. Changing that
// record does not move the character's offsets; it has to be assigned back, which goes through
// setOffsetsRecord.
Dynamic offsetsRecord(const Character& c) {
    Dynamic r = Dynamic::record();
    for (const auto& [name, xy] : c.animOffsets) r.set(name, Dynamic::array({xy[0], xy[1]}));
    return r;
}

// Entries that are not a list of numbers are left out; missing coordinates count as 0.
void setOffsetsRecord(Character& c, const Dynamic& value) {
    // Cleared before the type check, so the new record replaces the old offsets instead of merging
    // with them, and assigning null or another non-record leaves the character with no offsets.
    c.animOffsets.clear();
    if (!value.isRecord()) return;
    for (const auto& [name, xy] : value.asRecord().entries()) {
        if (!xy.isArray()) continue;
        // For example, a value of [-5] is stored as {-5, 0}.
        c.animOffsets[name] = {xy.at(0).floatOr(0), xy.at(1).floatOr(0)};
    }
}

// Copies the shared table into plain rows of x, y, scale and flipped. The rows are detached from
// the CharacterSetting objects, so a changed row takes effect only when the whole record is
// assigned to "settings".
Dynamic settingsRecord() {
    Dynamic r = Dynamic::record();
    for (const auto& [key, s] : MenuCharacter::settings) {
        // The table holds shared pointers, and a key may carry a null one. Such a key is left out,
        // so reading the record and assigning it back drops the key.
        if (!s) continue;
        Dynamic row = Dynamic::record();
        row.set("x", s->x);
        row.set("y", s->y);
        row.set("scale", s->scale);
        row.set("flipped", s->flipped);
        r.set(key, row);
    }
    return r;
}

// Replaces the one table that all MenuCharacter sprites share. Sprites already placed keep their
// look until their next setCharacter call, which is when the table is read.
void setSettingsRecord(const Dynamic& value) {
    MenuCharacter::settings.clear();
    if (!value.isRecord()) return;
    for (const auto& [key, row] : value.asRecord().entries()) {
        // A skipped key ends up with no setting, and setCharacter then leaves the sprite's place,
        // size and facing alone.
        if (!row.isRecord()) continue;
        // Each row becomes a new object, so a pointer kept to an earlier setting no longer affects
        // the table. A row without a scale gets 1.0, not 0, and so keeps the sprite's width.
        MenuCharacter::settings[key] = std::make_shared<CharacterSetting>(
            row["x"].intOr(0), row["y"].intOr(0), row["scale"].floatOr(1.0), row["flipped"].boolOr(false));
    }
}

}  // namespace

// Declares each class by chaining its members onto reflect::define. Plain members are bound
// directly. Lambdas stand in where a value needs converting, as with the offset and settings
// tables, or where trailing arguments may be left out, in which case the raw argument list is read
// through the helpers above.
void Character::registerByName() {
    // Runs once, from registerGameByName.
    [] {
        namespace reflect = flixel::reflect;
        // The song's script hooks, whatever runs them (the modchart): the hook's name, then
        // nothing, a text, or one or two numbers.
        reflect::define<SongScript>("SongScript")
            .method("call",
                    [](SongScript& script, const std::vector<Dynamic>& args) {
                        // The emptiness test must come first, since args[0] does not exist in an
                        // empty list. A name that is not a string is an error here, unlike the
                        // other arguments, which fall back to a default.
                        if (args.empty() || !args[0].isString())
                            throw platform::Error("SongScript.call: the first argument is the hook's name");
                        const std::string& hook = args[0].asString();
                        // Picks the SongScript::call overload from the count and the type of the
                        // second argument. Text is tested before the count of two, or a lone text
                        // would be read as a number. So (hook, "a", 3) calls the text form and
                        // drops the 3, while (hook, 1, 2, 9) passes 1 and 2 and drops the 9.
                        if (args.size() == 1)
                            script.call(hook);
                        else if (args[1].isString())
                            script.call(hook, args[1].asString());
                        else if (args.size() == 2)
                            script.call(hook, args[1].floatOr(0));
                        else
                            script.call(hook, args[1].floatOr(0), args[2].floatOr(0));
                        // The hooks return nothing, so the by-name caller gets null.
                        return Dynamic();
                    })
            .method("setVar", [](SongScript& script, const std::string& name,
                                 const Dynamic& value) { script.setVar(name, value); })
            .method("getVar", [](SongScript& script, const std::string& name,
                                 const std::string& type) { return script.getVar(name, type); })
            .method("die", &SongScript::die);
        // animOffsets is a property because the map has to be turned into a record and back; the
        // simple members are bound as fields.
        reflect::define<Character>("Character")
            .extends<flixel::FlxSprite>()
            .method("currentAnimName", &Character::currentAnimName)
            .method("currentAnimation", &Character::currentAnimation)
            .method("hasAnimOffset", &Character::hasAnimOffset)
            .property(
                "animOffsets", [](const Character& c) { return offsetsRecord(c); },
                [](Character& c, const Dynamic& v) { setOffsetsRecord(c, v); })
            .field("debugMode", &Character::debugMode)
            .field("isPlayer", &Character::isPlayer)
            .field("curCharacter", &Character::curCharacter)
            .property(
                "holdTimer", [](const Character& c) { return c.holdTimer; },
                [](Character& c, double v) { c.holdTimer = v; })
            .field("danced", &Character::danced)
            .method("dance",
                    [](Character& c, const Args&) {
                        c.dance();
                        return Dynamic();
                    })
            .method("playAnim",
                    [](Character& c, const Args& a) {
                        // The fallbacks match the defaults of SongCharacter::playAnim: a call with
                        // just "idle" becomes playAnim("idle", false, false, 0).
                        c.playAnim(stringArg(a, 0, ""), boolArg(a, 1), boolArg(a, 2), intArg(a, 3));
                        return Dynamic();
                    })
            .method("addOffset",
                    [](Character& c, const Args& a) {
                        // A left-out coordinate counts as 0, so a name alone registers an offset
                        // of (0, 0).
                        c.addOffset(stringArg(a, 0, ""), floatArg(a, 1), floatArg(a, 2));
                        return Dynamic();
                    })
            .method("update",
                    [](Character& c, const Args& a) {
                        c.update(floatArg(a, 0));
                        return Dynamic();
                    })
            .constructor([](const Args& a) {
                // The key travels as an optional, so the constructor can tell a missing key from
                // an empty one. Null, a number or any other non-string becomes nullopt, while ""
                // is passed on as a key.
                const Dynamic& key = arg(a, 2);
                return std::make_shared<Character>(
                    floatArg(a, 0), floatArg(a, 1),
                    key.isString() ? std::optional(key.asString()) : std::nullopt, boolArg(a, 3));
            });

        reflect::define<Boyfriend>("Boyfriend")
            .extends<Character>()
            .property(
                "stunned", [](const Boyfriend& b) { return b.stunned; },
                [](Boyfriend& b, bool v) { b.stunned = v; })
            .method("update",
                    [](Boyfriend& b, const Args& a) {
                        b.update(floatArg(a, 0));
                        return Dynamic();
                    })
            .constructor([](const Args& a) {
                // Takes position and key as Character does, but reads no fourth argument; an extra
                // one is ignored.
                const Dynamic& key = arg(a, 2);
                return std::make_shared<Boyfriend>(
                    floatArg(a, 0), floatArg(a, 1),
                    key.isString() ? std::optional(key.asString()) : std::nullopt);
            });

        reflect::define<HealthIcon>("HealthIcon")
            .extends<flixel::FlxSprite>()
            .method("setAnimFrame", &HealthIcon::setAnimFrame)
            .staticMethod("sheetOf", &HealthIcon::sheetOf)
            .property(
                "sprTracker", [](const HealthIcon& h) { return h.sprTracker; },
                // Anything that is not a sprite is stored as null.
                [](HealthIcon& h, const reflect::Value& v) {
                    // Takes effect at the icon's next update, which moves it beside the new
                    // sprite. With null stored, update leaves the icon where it is.
                    h.sprTracker = v.asObject().as<flixel::FlxSprite>();
                })
            .method("update",
                    [](HealthIcon& h, const Args& a) {
                        h.update(floatArg(a, 0));
                        return Dynamic();
                    })
            .constructor([](const Args& a) {
                // The key comes first here, with no position before it. Without a string key the
                // constructor falls back to "bf".
                const Dynamic& key = arg(a, 0);
                return std::make_shared<HealthIcon>(
                    key.isString() ? std::optional(key.asString()) : std::nullopt, boolArg(a, 1));
            });

        reflect::define<MenuCharacter>("MenuCharacter")
            .extends<flixel::FlxSprite>()
            .field("flipped", &MenuCharacter::flipped)
            .staticProperty(
                "settings", [] { return settingsRecord(); }, [](const Dynamic& v) { setSettingsRecord(v); })
            .method("setCharacter",
                    [](MenuCharacter& m, const Args& a) {
                        // A call without a name passes "", which hides the sprite.
                        m.setCharacter(stringArg(a, 0, ""));
                        return Dynamic();
                    })
            .constructor([](const Args& a) {
                // The scale falls back to 1 explicitly, because floatArg on its own would give 0.
                return std::make_shared<MenuCharacter>(intArg(a, 0), intArg(a, 1), floatArg(a, 2, 1),
                                                       boolArg(a, 3));
            });

        // These objects are separate from what reading MenuCharacter.settings returns: that gives
        // plain records holding copies of the same four values.
        reflect::define<CharacterSetting>("CharacterSetting")
            .field("x", &CharacterSetting::x)
            .field("y", &CharacterSetting::y)
            .field("scale", &CharacterSetting::scale)
            .field("flipped", &CharacterSetting::flipped)
            .constructor([](const Args& a) {
                return std::make_shared<CharacterSetting>(intArg(a, 0), intArg(a, 1), floatArg(a, 2, 1.0),
                                                          boolArg(a, 3));
            });
    }();
}
