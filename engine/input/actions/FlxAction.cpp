/*
 * Answers an action's question from its inputs and keeps the result in _checked, with _timestamp
 * naming the tick it belongs to. Inputs receive the action itself in check and may change its list
 * meanwhile, so the loop retests the list after each one. Adding goes through addGenericInput,
 * which turns away nulls and repeats.
 */
#include "engine/input/actions/FlxAction.h"

#include <algorithm>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"

namespace flixel::input::actions {

int32_t FlxAction::currentTick() {
    return FlxG::game ? FlxG::game->ticks : 0;
}

bool FlxAction::check() {
    _x.reset();
    _y.reset();
    const int32_t tick = currentTick();
    if (tick == _timestamp) {
        triggered = _checked;
        return _checked;
    }
    _timestamp = tick;
    _checked = false;
    if (inputs) {
        // Newest first; destroyed inputs leave the list here, which walking backwards allows.
        for (size_t i = inputs->size(); i-- > 0;) {
            // This copy keeps the input alive if its own check takes it off the list.
            InputPtr input = (*inputs)[i];
            if (!input || input->get_destroyed()) {
                inputs->erase(inputs->begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            input->update();
            // There is no early exit on a hit, so the remaining inputs still get their update for
            // this tick.
            if (input->check(this)) _checked = true;
            if (!inputs) break;  // an input's check destroyed this action
            // A check may have shortened the list: with i at 4 and two entries left, i becomes 2
            // and the loop goes on at index 1.
            if (i > inputs->size()) i = inputs->size();
        }
    }
    triggered = _checked;
    return _checked;
}

void FlxAction::destroy() {
    if (inputs) {
        std::vector<InputPtr> list;
        // The member list is emptied first, so an input's destroy that reaches back into this
        // action finds no entries.
        list.swap(*inputs);
        for (auto& input : list)
            if (input) input->destroy();
    }
    inputs.reset();
}

FlxAction& FlxAction::addGenericInput(const InputPtr& input) {
    if (!inputs) inputs.emplace();
    // The list never holds an empty entry: every entry is updated and asked.
    if (!input) return *this;
    // Sameness is by pointer, so two separate input objects for one key both stay.
    if (std::find(inputs->begin(), inputs->end(), input) != inputs->end()) return *this;
    inputs->push_back(input);
    return *this;
}

bool FlxAction::checkExists(const InputPtr& input) const {
    return inputs && std::find(inputs->begin(), inputs->end(), input) != inputs->end();
}

void FlxAction::remove(const InputPtr& input, bool destroy) {
    if (!input) return;
    if (inputs) {
        auto it = std::find(inputs->begin(), inputs->end(), input);
        if (it != inputs->end()) inputs->erase(it);
    }
    // This runs even when the input was not on the list.
    if (destroy) input->destroy();
}

void FlxAction::removeAll(bool destroy) {
    if (!inputs) return;
    // Last to first; the list holds each input once.
    while (inputs && !inputs->empty()) {
        InputPtr input = inputs->back();
        inputs->pop_back();
        if (destroy && input) input->destroy();
    }
}

bool FlxAction::match(const FlxAction& other) const {
    return name == other.name && steamHandle == other.steamHandle;
}

std::string FlxAction::toString() const {
    return std::string("FlxAction(") + actions::toString(type) + ") name:" + name;
}

}  // namespace flixel::input::actions
