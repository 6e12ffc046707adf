#pragma once

#include "engine/core/FlxBasic.h"
#include "engine/debug/interaction/tools/Tool.h"

namespace flixel::group {
class FlxGroupBase;
}

namespace flixel::system::debug::interaction::tools {

// Delete kills the selected objects; with Shift it also takes them out of their groups. The
// objects are not destroyed: whoever still holds one (a tool, the caller) keeps it alive, and it
// goes when the last holder lets it go.
class Eraser : public Tool {
public:
    Tool& init(Interaction& brain) override;
    void update() override;
    void activate() override;

    void doDeletion(bool remove);
    void findAndDelete(group::FlxGroupBase& items, bool remove = false);
    void removeFromMemory(const FlxBasic* item, group::FlxGroupBase& group);
};

}  // namespace flixel::system::debug::interaction::tools
