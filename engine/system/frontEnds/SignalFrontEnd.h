#pragma once

#include <cstdint>
#include <memory>

#include "engine/util/FlxSignal.h"

namespace flixel {
class FlxState;
}

namespace flixel::system::frontEnds {

// The engine-wide signals the game object dispatches at fixed points of its frame loop.
class SignalFrontEnd {
public:
    util::FlxSignal preStateSwitch;
    util::FlxSignal postStateSwitch;
    util::FlxSignal1<std::shared_ptr<FlxState>> preStateCreate;
    util::FlxSignal2<int32_t, int32_t> gameResized;
    util::FlxSignal preGameReset;
    util::FlxSignal postGameReset;
    util::FlxSignal preGameStart;
    util::FlxSignal postGameStart;
    util::FlxSignal preUpdate;
    util::FlxSignal postUpdate;
    util::FlxSignal preDraw;
    util::FlxSignal postDraw;
    util::FlxSignal focusGained;
    util::FlxSignal focusLost;

    // Aliases: the same signal objects.
    util::FlxSignal& get_stateSwitched() { return preStateSwitch; }
    util::FlxSignal& get_gameStarted() { return postGameStart; }
};

}  // namespace flixel::system::frontEnds
