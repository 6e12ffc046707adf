#pragma once

namespace flixel {

class FlxBasic;

// The engine objects whose destroy() has run and that still exist (found without a search, so
// destroying many stays linear): what destroy released is gone, so the registry refuses their
// operations by name. An object leaves them when it is freed.
bool wasDestroyed(const FlxBasic& object);
// For an object that destroy() empties on its way to being used again (a sound's reset): it is
// not destroyed any more.
void forgetDestroyed(const FlxBasic& object);

}  // namespace flixel
