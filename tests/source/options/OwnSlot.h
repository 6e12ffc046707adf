#pragma once

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/net/SharedObject.h"

// A save slot of this process's own, bound as the game's slot, so that what a screen flushes can
// be read back from its file while other test processes use theirs.
struct OwnSlot {
    static std::string name() { return "options" + std::to_string(::getpid()); }
    static std::string file() { return platform::SharedObject::getLocal(name())->get_filePath(); }
    static bool bind() { return flixel::FlxG::save->bind(name()); }
    static void erase() {
        flixel::util::FlxSave slot;
        if (slot.bind(name())) slot.erase();
    }
    // The record as the file holds it now (null when nothing was written).
    static platform::Dynamic onDisk() {
        std::ifstream in(file());
        if (!in) return platform::Dynamic();
        std::stringstream text;
        text << in.rdbuf();
        return platform::SharedObject::decode(text.str());
    }
};
