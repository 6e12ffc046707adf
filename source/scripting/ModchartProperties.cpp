/*
 * Publishes ModchartState under its own name in the reflection registry, so that code knowing only
 * names can create it, read its limits and state, and call its operations. One chained definition
 * does the whole job and keeps no state here. Plain members are bound by pointer; lambdas stand in
 * where the by-name call needs a different shape from the C++ one, such as a supplied argument, a
 * converted return type or a fixed parameter list.
 */
#include "scripting/ModchartProperties.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Registry.h"
#include "play/SongSession.h"
#include "scripting/ModchartState.h"

void registerModchartByName() {
    namespace reflect = flixel::reflect;

    // The strings are the lookup keys, so renaming a C++ member leaves callers working only while
    // its string stays the same. createModchartState takes no argument by name: the lambda asks
    // for SongSession::current() at each call, not once at registration. Limits cast to double are
    // read by name as floating-point numbers. callLua has a registered default of nullptr, so its
    // last argument may be left out.
    reflect::define<ModchartState>("ModchartState")
        .extends<SongScript>()
        .staticMethod("createModchartState",
                      [] { return ModchartState::createModchartState(SongSession::current()); })
        .staticMethod("resetStatics", &ModchartState::resetStatics)
        .staticMethod("convert", &ModchartState::convert)
        .staticMethod("errorLineText", [](const std::string& m) { return ModchartState::errorLineText(m); })
        .staticReadOnly("kErrorBoxTitle", [] { return std::string(ModchartState::kErrorBoxTitle); })
        .staticReadOnly("kErrorLineSeconds", [] { return ModchartState::kErrorLineSeconds; })
        .staticReadOnly("kMaxErrorLineBytes", [] { return ModchartState::kMaxErrorLineBytes; })
        .staticReadOnly("kMaxErrorLines", [] { return ModchartState::kMaxErrorLines; })
        // The bounds of what a script loads.
        .staticReadOnly("kMaxPictureSide", [] { return ModchartState::kMaxPictureSide; })
        .staticReadOnly("kMaxPicturePixels",
                        [] { return static_cast<double>(ModchartState::kMaxPicturePixels); })
        .staticReadOnly("kMaxPictureFileBytes",
                        [] { return static_cast<double>(ModchartState::kMaxPictureFileBytes); })
        .staticReadOnly("kMaxPlayDecodeWork",
                        [] { return static_cast<double>(ModchartState::kMaxPlayDecodeWork); })
        .staticReadOnly("kMaxPlayDecodeFileBytes",
                        [] { return static_cast<double>(ModchartState::kMaxPlayDecodeFileBytes); })
        .staticReadOnly("kMaxAtlasFileBytes",
                        [] { return static_cast<double>(ModchartState::kMaxAtlasFileBytes); })
        .staticReadOnly("kMaxAtlasFrames", [] { return ModchartState::kMaxAtlasFrames; })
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
                    // The optional parameter lets a call without a name reach getActorByName as an
                    // empty optional, and the result is wrapped in a reflect::Value for the
                    // by-name caller.
                    return reflect::Value(m.getActorByName(name));
                })
        .method("getPropertyByName", &ModchartState::getPropertyByName)
        .method("makeLuaSprite", &ModchartState::makeLuaSprite)
        .method("changeDadCharacter", &ModchartState::changeDadCharacter)
        .method("changeBoyfriendCharacter", &ModchartState::changeBoyfriendCharacter)
        .method("makeAnimatedLuaSprite", &ModchartState::makeAnimatedLuaSprite)
        .method("executeState", &ModchartState::executeState)
        .method("callLua", &ModchartState::callLua, reflect::defaults(nullptr))
        .method("reportError", [](ModchartState& m, const std::string& where,
                                  const std::string& message) { m.reportError(where, message); })
        .method("newFrame", &ModchartState::newFrame);
}
