/*
 * Runs the registration functions of the game's classes in one fixed order, at most once per
 * process.
 */
#include "app/ByName.h"

#include <mutex>

#include "app/DocumentClass.h"
#include "characters/Character.h"
#include "chart/SMFile.h"
#include "engine/reflect/Registry.h"
#include "play/PlayProperties.h"
#include "play/PlayState.h"
#include "scoring/ScoringProperties.h"
#include "scripting/ModchartProperties.h"
#include "video/VideoProperties.h"

void registerGameByName() {
    static std::once_flag once;
    // Threads that arrive meanwhile wait for the first. Should a registration throw, the flag
    // stays unset and the next call begins again.
    std::call_once(once, [] {
        // The engine's classes first: the game's extend them.
        flixel::reflect::Registry::ensureBuiltins();
        Character::registerByName();
        registerPlayClassesByName();
        registerScoringByName();
        registerVideoByName();
        registerModchartByName();
        PlayState::registerByName();
        smTools::registerByName();
        registerAppClassesByName();
    });
}
