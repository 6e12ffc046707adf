#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/addons/transition/TransitionData.h"
#include "engine/group/FlxSpriteGroup.h"

namespace flixel::util {
class FlxTimer;
}

namespace flixel::addons::transition {

// The base of the transition effects: a sprite group that knows its record and the status it must
// end in. When the subclass says the work is done, it waits a final delay on a timer and then calls
// the finish callback once.
class TransitionEffect : public group::FlxTypedSpriteGroup<FlxSprite> {
public:
    std::function<void()> finishCallback;
    bool finished = false;

    explicit TransitionEffect(TransitionDataPtr data);
    ~TransitionEffect() override;

    void destroy() override;
    virtual void start(int32_t newStatus);
    virtual void setStatus(int32_t newStatus);

    bool get_started() const { return _started; }
    int32_t get_endStatus() const { return _endStatus; }
    const TransitionDataPtr& get_data() const { return _data; }

protected:
    void delayThenFinish();
    void onFinish(util::FlxTimer& timer);

    bool _started = false;
    int32_t _endStatus = TransitionStatus::IN;
    double _finalDelayTime = 0;
    TransitionDataPtr _data;
};

}  // namespace flixel::addons::transition
