#pragma once

namespace flixel {

// Puts the engine's global state back as it is at start-up: FlxG's fields and front ends, the
// camera and object defaults, the global tween manager and the asset provider, then the
// platform's globals (platform::resetPlatformGlobals). Test fixtures call it when they finish, so
// no test sees what another one left behind.
void resetEngineGlobals();

}  // namespace flixel
