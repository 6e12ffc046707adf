#pragma once

#include <cstdint>
#include <memory>

#include "engine/group/FlxGroup.h"
#include "engine/util/FlxSignal.h"

namespace flixel {

class FlxSubState;
using FlxSubStatePtr = std::shared_ptr<FlxSubState>;

// A screen: a group of objects that the game creates, updates, draws and destroys as a whole.
// It may show one sub-state on top of itself; opening and closing are carried out at a fixed
// point of the next update.
class FlxState : public group::FlxTypedGroup<FlxBasic> {
public:
    bool persistentUpdate = false;
    bool persistentDraw = true;
    bool destroySubStates = true;
    FlxSubStatePtr subState;

    explicit FlxState(int32_t maxSize = 0);
    ~FlxState() override;

    void destroy() override;
    void draw() override;

    virtual void create();
    virtual void openSubState(FlxSubStatePtr subState);
    virtual void closeSubState();
    virtual bool switchTo(const std::shared_ptr<FlxState>& nextState);
    virtual void onResize(int32_t width, int32_t height);
    virtual uint32_t get_bgColor() const;
    virtual uint32_t set_bgColor(uint32_t value);

    void tryUpdate(double elapsed);
    void resetSubState();
    virtual void onFocus();
    virtual void onFocusLost();

    util::FlxSignal1<FlxSubStatePtr>& get_subStateOpened();
    util::FlxSignal1<FlxSubStatePtr>& get_subStateClosed();

    // Makes a new screen of this one's class with no arguments; what FlxG::resetState switches to.
    // C++ cannot make "an instance of the object's class" on its own, so screens that can be reset
    // set it in their constructors.
    std::function<std::shared_ptr<FlxState>()> factory;

protected:
    FlxSubStatePtr _requestedSubState;
    bool _requestSubStateReset = false;
    std::unique_ptr<util::FlxSignal1<FlxSubStatePtr>> _subStateOpened;
    std::unique_ptr<util::FlxSignal1<FlxSubStatePtr>> _subStateClosed;
};

using FlxStatePtr = std::shared_ptr<FlxState>;

}  // namespace flixel
