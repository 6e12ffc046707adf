#pragma once

namespace platform {

// Puts the platform's process-wide state back as it is at start-up: the log sink, the content
// root, sound lookups and the mixer, the clock, the root clip's children, opened stores and the
// application record, injected controllers and the address opener. Test fixtures call it (through
// the engine's reset) when they finish, so no test sees what another one left behind.
void resetPlatformGlobals();

}  // namespace platform
