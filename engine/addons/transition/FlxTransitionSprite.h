#pragma once

#include <cstdint>
#include <string>

#include "engine/addons/transition/TransitionData.h"
#include "engine/core/FlxSprite.h"

namespace flixel::addons::transition {

// One tile of the tile transition: after its delay it plays "in" (growing to a full square) or
// "out" (shrinking away) and then settles as "full" or "empty".
class FlxTransitionSprite : public FlxSprite {
public:
    int32_t status = TransitionStatus::FULL;

    // No graphic: the built-in diamonds, whose frames are 32 x 32 whatever size was given.
    FlxTransitionSprite(double x = 0, double y = 0, double delay = 0,
                        const graphics::FlxGraphicAsset& graphic = {}, int32_t frameWidth = 32,
                        int32_t frameHeight = 32, int32_t frameRate = 40);
    ~FlxTransitionSprite() override;

    void update(double elapsed) override;
    void start(int32_t newStatus);
    void setStatus(int32_t newStatus);
    void onFinishAnim(const std::string& name);
    void onTime();

    double get_delay() const { return _delay; }
    int32_t get_newStatus() const { return _newStatus; }

private:
    double _delay = 0;
    double _count = 0;
    bool _starting = true;
    bool _finished = false;
    int32_t _newStatus = TransitionStatus::NONE;
};

}  // namespace flixel::addons::transition
