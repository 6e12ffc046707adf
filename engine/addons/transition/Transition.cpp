#include "engine/addons/transition/Transition.h"

#include "engine/addons/transition/TransitionEffect.h"
#include "engine/addons/transition/TransitionFade.h"
#include "engine/addons/transition/TransitionTiles.h"

namespace flixel::addons::transition {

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

// The effect is a member, so the base update advances it once; it then runs a second time with the
// same elapsed time: tile delays and animations inside a transition play at twice their speed.
void Transition::update(double elapsed) {
    auto effect = _effect;  // the first update may end the transition and drop it
    FlxSubState::update(elapsed);
    if (effect && _effect == effect) effect->update(elapsed);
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
