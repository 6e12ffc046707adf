#pragma once

#include "engine/debug/watch/Watch.h"

namespace flixel::system::debug::watch {

// A watch window for one object; in this program a plain watch window.
class Tracker : public Watch {
public:
    using Watch::Watch;
};

}  // namespace flixel::system::debug::watch
