#pragma once

namespace flixel {

class FlxBasic;

// The engine objects whose destroy() has run and that still exist: what destroy released is gone,
// so the registry refuses their operations by name. An object leaves the list when it is freed.
bool wasDestroyed(const FlxBasic& object);

}  // namespace flixel
