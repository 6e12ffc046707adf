#include "scripting/ModchartProperties.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Registry.h"
#include "platform/Dynamic.h"
#include "scripting/ModchartState.h"

void registerModchartByName() {
    namespace reflect = flixel::reflect;
    using platform::Dynamic;

    reflect::define<ModchartState>("ModchartState")
        .staticMethod("createModchartState", &ModchartState::createModchartState)
        .staticMethod("resetStatics", &ModchartState::resetStatics)
        .staticMethod("convert", &ModchartState::convert)
        .staticMethod("errorLineText", [](const std::string& m) { return ModchartState::errorLineText(m); })
        .staticReadOnly("kErrorBoxTitle", [] { return std::string(ModchartState::kErrorBoxTitle); })
        .staticReadOnly("kErrorLineSeconds", [] { return ModchartState::kErrorLineSeconds; })
        .staticReadOnly("kMaxErrorLineBytes", [] { return ModchartState::kMaxErrorLineBytes; })
        .staticReadOnly("kMaxErrorLines", [] { return ModchartState::kMaxErrorLines; })
        .readOnly("isOpen", &ModchartState::isOpen)
        .readOnly("loadFailed", &ModchartState::loadFailed)
        .readOnly("songKey", &ModchartState::songKey)
        .readOnly("scriptPath", &ModchartState::scriptPath)
        .readOnly("scriptMemory", &ModchartState::scriptMemory)
        .readOnly("firstError", &ModchartState::firstError)
        // The actors: what a script's name stands for, the song screen's members, the script's
        // sprites and the character swaps.
        .method("getActorByName",
                [](ModchartState& m, const std::optional<std::string>& name) {
                    return reflect::Value(m.getActorByName(name));
                })
        .method("getPropertyByName", &ModchartState::getPropertyByName)
        .method("makeLuaSprite", &ModchartState::makeLuaSprite)
        .method("changeDadCharacter", &ModchartState::changeDadCharacter)
        .method("changeBoyfriendCharacter", &ModchartState::changeBoyfriendCharacter)
        .method("executeState", &ModchartState::executeState)
        .method("callLua", &ModchartState::callLua, reflect::defaults(nullptr))
        // The song screen's hook calls: the hook's name, then nothing, a text, or one or two numbers.
        .method("call",
                [](ModchartState& m, const std::vector<Dynamic>& args) {
                    if (args.empty() || !args[0].isString())
                        throw platform::Error("ModchartState.call: the first argument is the hook's name");
                    const std::string& hook = args[0].asString();
                    if (args.size() == 1)
                        m.call(hook);
                    else if (args[1].isString())
                        m.call(hook, args[1].asString());
                    else if (args.size() == 2)
                        m.call(hook, args[1].floatOr(0));
                    else
                        m.call(hook, args[1].floatOr(0), args[2].floatOr(0));
                    return Dynamic();
                })
        .method("setVar", [](ModchartState& m, const std::string& name,
                             const Dynamic& value) { m.setVar(name, value); })
        .method("getVar", [](ModchartState& m, const std::string& name,
                             const std::string& type) { return m.getVar(name, type); })
        .method("die", &ModchartState::die)
        .method("reportError", [](ModchartState& m, const std::string& where,
                                  const std::string& message) { m.reportError(where, message); })
        .method("newFrame", &ModchartState::newFrame);
}
