#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/FlxState.h"

namespace flixel {

namespace system {
class FlxBGSprite;
}

// A state shown on top of another (pause, game over, results). Its background colour lies under its
// members: in blit mode over the cameras of its own camera list, in tile mode over the default
// cameras (the background sprite's list).
class FlxSubState : public FlxState {
public:
    std::function<void()> openCallback;
    std::function<void()> closeCallback;

    explicit FlxSubState(uint32_t bgColor = 0);
    ~FlxSubState() override;

    void destroy() override;
    void draw() override;
    uint32_t get_bgColor() const override { return _bgColor; }
    uint32_t set_bgColor(uint32_t value) override;

    // Asks the parent to close this sub-state when it is the parent's current one.
    void close();

    std::shared_ptr<FlxState> get_parentState() const { return _parentState.lock(); }

protected:
    friend class FlxState;
    // Tile mode only: paints the background.
    std::shared_ptr<system::FlxBGSprite> _bgSprite;
    std::weak_ptr<FlxState> _parentState;  // the parent owns its sub-state
    uint32_t _bgColor = 0;
    bool _created = false;
};

}  // namespace flixel
