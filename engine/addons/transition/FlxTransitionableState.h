#pragma once

#include <functional>
#include <memory>

#include "engine/addons/transition/TransitionData.h"
#include "engine/core/FlxState.h"

namespace flixel::addons::transition {

class Transition;

// A screen that plays an out-transition over itself before the game switches away from it and an
// in-transition right after its create. Screens built without records take the static defaults
// as they are at construction.
class FlxTransitionableState : public FlxState {
public:
    static TransitionDataPtr defaultTransIn;
    static TransitionDataPtr defaultTransOut;
    static bool skipNextTransIn;
    static bool skipNextTransOut;

    TransitionDataPtr transIn;
    TransitionDataPtr transOut;
    bool transOutFinished = false;

    explicit FlxTransitionableState(TransitionDataPtr transIn = nullptr,
                                    TransitionDataPtr transOut = nullptr);
    ~FlxTransitionableState() override;

    void destroy() override;
    void create() override;
    // Refuses while the out-transition runs; accepts once it has covered the screen.
    bool switchTo(const std::shared_ptr<FlxState>& nextState) override;

    void transitionIn();
    void transitionOut(std::function<void()> onExit = nullptr);
    void transitionToState(const std::shared_ptr<FlxState>& nextState);
    // Null for a record that is neither "fade" nor "tiles".
    std::shared_ptr<Transition> createTransition(const TransitionDataPtr& data);
    void finishTransIn();
    void finishTransOut();

    bool get_hasTransIn() const { return hasTransition(transIn); }
    bool get_hasTransOut() const { return hasTransition(transOut); }
    bool get_exiting() const { return _exiting; }

    // Back to the start: no default records, no skip flags (for tests and game resets).
    static void resetDefaults();

protected:
    bool _exiting = false;
    std::function<void()> _onExit;

private:
    static bool hasTransition(const TransitionDataPtr& data) {
        return data && (!data->type || *data->type != "none");
    }
};

}  // namespace flixel::addons::transition
