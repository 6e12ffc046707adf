#include "engine/addons/transition/Transition.h"

#include "engine/addons/transition/TransitionEffect.h"
#include "engine/addons/transition/TransitionFade.h"
#include "engine/addons/transition/TransitionTiles.h"

namespace flixel::addons::transition {

// The effect is a member, so the substate's own update advances it once per frame; there is no
// second update of it here (that would run tile delays and animations at double speed).
Transition::Transition(TransitionDataPtr data) : FlxSubState(0) {
    _effect = createEffect(data);
    if (_effect) {
        _effect->scrollFactor->set(0, 0);
        add(_effect);
    }
}

Transition::~Transition() = default;

std::shared_ptr<TransitionEffect> Transition::createEffect(const TransitionDataPtr& data) {
    if (!data || !data->type) return nullptr;
    if (*data->type == "fade") return std::make_shared<TransitionFade>(data);
    if (*data->type == "tiles") return std::make_shared<TransitionTiles>(data);
    return nullptr;
}

void Transition::start(int32_t newStatus) {
    if (_effect) _effect->start(newStatus);
}

void Transition::setStatus(int32_t newStatus) {
    if (_effect) _effect->setStatus(newStatus);
}

std::function<void()> Transition::get_finishCallback() const {
    return _effect ? _effect->finishCallback : nullptr;
}

std::function<void()> Transition::set_finishCallback(std::function<void()> callback) {
    if (!_effect) return nullptr;
    _effect->finishCallback = std::move(callback);
    return _effect->finishCallback;
}

void Transition::destroy() {
    FlxSubState::destroy();
    if (_effect) {
        _effect->finishCallback = nullptr;
        _effect->destroy();
    }
    _effect = nullptr;
}

}  // namespace flixel::addons::transition
