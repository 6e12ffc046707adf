#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/addons/transition/TransitionData.h"
#include "engine/core/FlxSubState.h"

namespace flixel::addons::transition {

class TransitionEffect;

// The substate a transitionable screen opens over itself for one transition: it hosts the effect
// built from the record and passes status, start and finish callback through to it.
class Transition : public FlxSubState {
public:
    explicit Transition(TransitionDataPtr data);
    ~Transition() override;

    void destroy() override;
    void update(double elapsed) override;

    void start(int32_t newStatus);
    void setStatus(int32_t newStatus);

    // Null for a record that is neither "fade" nor "tiles".
    static std::shared_ptr<TransitionEffect> createEffect(const TransitionDataPtr& data);

    // Without an effect nothing is stored and null reads back.
    std::function<void()> get_finishCallback() const;
    std::function<void()> set_finishCallback(std::function<void()> callback);

    const std::shared_ptr<TransitionEffect>& get_effect() const { return _effect; }

private:
    std::shared_ptr<TransitionEffect> _effect;
};

}  // namespace flixel::addons::transition
