/*
 * Implements a group of actions held in two lists, one digital and one analog. Adding and removing
 * choose the list by the action's type tag, and update walks the digital list before the analog
 * one while the set is active. A list may be none after destroy, so the code that reads one checks
 * for that first. The set can also be written to and built from JSON, and can give its actions
 * inputs for a particular Steam controller or take them away again.
 */
#include "engine/input/actions/FlxActionSet.h"

#include <algorithm>

#include "engine/input/actions/FlxActionInputAnalogSteam.h"
#include "engine/input/actions/FlxActionInputDigitalSteam.h"

namespace flixel::input::actions {

using platform::Dynamic;

// An omitted list becomes an empty one here, so none stays reserved for a destroyed set.
FlxActionSet::FlxActionSet(std::string name_, std::optional<std::vector<DigitalPtr>> digital,
                           std::optional<std::vector<AnalogPtr>> analog)
    : name(std::move(name_)),
      digitalActions(digital ? std::move(*digital) : std::vector<DigitalPtr>()),
      analogActions(analog ? std::move(*analog) : std::vector<AnalogPtr>()) {}

namespace {
template <class T>
bool addTo(std::optional<std::vector<std::shared_ptr<T>>>& list, const std::shared_ptr<T>& action) {
    // Adding to a destroyed set starts a fresh list.
    if (!list) list.emplace();
    // Duplicates are found by pointer, not by name: two different actions with the same name can
    // both be added.
    if (std::find(list->begin(), list->end(), action) != list->end()) return false;
    list->push_back(action);
    return true;
}
template <class T>
bool removeFrom(std::optional<std::vector<std::shared_ptr<T>>>& list, const std::shared_ptr<T>& action,
                bool destroy) {
    if (!list) return false;
    auto it = std::find(list->begin(), list->end(), action);
    if (it == list->end()) return false;
    // The action leaves the list before it is destroyed, so the set never holds a destroyed action
    // at this point. The caller's shared pointer keeps the object alive after the erase.
    list->erase(it);
    if (destroy) action->destroy();
    return true;
}
}  // namespace

bool FlxActionSet::add(const std::shared_ptr<FlxAction>& action) {
    if (!action) return false;
    // The type tag and the real class must agree: an action tagged DIGITAL that is not a
    // FlxActionDigital fails the cast and is refused.
    if (action->type == FlxInputType::DIGITAL) {
        auto digital = std::dynamic_pointer_cast<FlxActionDigital>(action);
        return digital && addTo(digitalActions, digital);
    }
    if (action->type == FlxInputType::ANALOG) {
        auto analog = std::dynamic_pointer_cast<FlxActionAnalog>(action);
        return analog && addTo(analogActions, analog);
    }
    return false;
}

// Returns false when the action is null or not in this set, and then destroy is not called on it.
bool FlxActionSet::remove(const std::shared_ptr<FlxAction>& action, bool destroy) {
    if (!action) return false;
    if (action->type == FlxInputType::DIGITAL) {
        auto digital = std::dynamic_pointer_cast<FlxActionDigital>(action);
        return digital && removeFrom(digitalActions, digital, destroy);
    }
    if (action->type == FlxInputType::ANALOG) {
        auto analog = std::dynamic_pointer_cast<FlxActionAnalog>(action);
        return analog && removeFrom(analogActions, analog, destroy);
    }
    return false;
}

void FlxActionSet::update() {
    if (!active) return;
    // The list and its size are checked again on each pass, and the action is held by a local
    // pointer, so an action whose update changes or destroys this set does not leave the loop with
    // a dangling element.
    for (size_t i = 0; digitalActions && i < digitalActions->size(); ++i)
        if (DigitalPtr a = (*digitalActions)[i]) a->update();
    for (size_t i = 0; analogActions && i < analogActions->size(); ++i)
        if (AnalogPtr a = (*analogActions)[i]) a->update();
}

void FlxActionSet::destroy() {
    if (digitalActions) {
        std::vector<DigitalPtr> list;
        // The actions are moved out first, so code that reaches this set while they are being
        // destroyed sees an empty list and cannot disturb the loop.
        list.swap(*digitalActions);
        for (auto& a : list)
            if (a) a->destroy();
    }
    if (analogActions) {
        std::vector<AnalogPtr> list;
        list.swap(*analogActions);
        for (auto& a : list)
            if (a) a->destroy();
    }
    // Going from empty to none marks the set as destroyed; calling destroy again then does
    // nothing.
    digitalActions.reset();
    analogActions.reset();
}

namespace {
Dynamic actionRecord(const FlxAction& action) {
    Dynamic r = Dynamic::record();
    r.set("steamHandle", action.steamHandle);
    r.set("name", action.name);
    r.set("type", static_cast<int32_t>(action.type));
    return r;
}
template <class T>
Dynamic actionArray(const std::optional<std::vector<std::shared_ptr<T>>>& list) {
    // A missing list is written as null, which keeps it distinct from an empty array.
    if (!list) return Dynamic();
    Dynamic a = Dynamic::array();
    // A null entry keeps its place as null, so positions in the array match those in the list.
    for (const auto& action : *list) a.push(action ? actionRecord(*action) : Dynamic());
    return a;
}
}  // namespace

std::string FlxActionSet::toJson() const {
    Dynamic r = Dynamic::record();
    r.set("name", name);
    r.set("digitalActions", actionArray(digitalActions));
    r.set("analogActions", actionArray(analogActions));
    r.set("active", active);
    // Runs last so that fields from a subclass follow the common ones in the output.
    writeJsonFields(r.asRecord());
    return r.toJson("\t");
}

std::shared_ptr<FlxActionSet> FlxActionSet::fromJson(const Dynamic& data,
                                                     FlxActionDigital::Callback digitalCallback,
                                                     FlxActionAnalog::Callback analogCallback) {
    if (data.isNull()) return nullptr;
    // Names that are not strings are converted to text instead of being rejected.
    auto text = [](const Dynamic& v) { return v.isString() ? v.asString() : v.toString(); };
    std::vector<DigitalPtr> digital;
    std::vector<AnalogPtr> analog;
    const Dynamic& d = data.get("digitalActions");
    // A field that is missing or not an array gives an empty list, not a failure. Each action
    // built here gets the same callback.
    if (d.isArray())
        for (size_t i = 0; i < d.size(); ++i)
            digital.push_back(std::make_shared<FlxActionDigital>(text(d.at(i)), digitalCallback));
    const Dynamic& a = data.get("analogActions");
    if (a.isArray())
        for (size_t i = 0; i < a.size(); ++i)
            analog.push_back(std::make_shared<FlxActionAnalog>(text(a.at(i)), analogCallback));
    const Dynamic& n = data.get("name");
    // The name is the one required field; without it the actions built above are simply dropped.
    if (n.isNull()) return nullptr;
    return std::make_shared<FlxActionSet>(text(n), std::move(digital), std::move(analog));
}

// Handles each list in its own pass; a list that is none is passed as null and counts as having no
// actions.
void FlxActionSet::attachSteamController(int32_t handle, bool attach) {
    attachSteamControllerSub(handle, attach, FlxInputType::DIGITAL,
                             digitalActions ? &*digitalActions : nullptr, nullptr);
    attachSteamControllerSub(handle, attach, FlxInputType::ANALOG, nullptr,
                             analogActions ? &*analogActions : nullptr);
}

void FlxActionSet::attachSteamControllerSub(int32_t handle, bool attach, FlxInputType inputType,
                                            std::vector<DigitalPtr>* digital,
                                            std::vector<AnalogPtr>* analog) {
    const size_t n =
        inputType == FlxInputType::DIGITAL ? (digital ? digital->size() : 0) : (analog ? analog->size() : 0);
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<FlxAction> action;
        if (inputType == FlxInputType::DIGITAL)
            action = (*digital)[i];
        else
            action = (*analog)[i];
        // A steamHandle of -1 means the action has no Steam counterpart, so there is nothing to
        // bind.
        if (!action || action->steamHandle == -1) continue;
        // The match is only noted during the search and acted on afterwards, so the input list is
        // not changed while it is being iterated.
        FlxAction::InputPtr found;
        if (action->inputs)
            for (const auto& input : *action->inputs)
                if (input && input->device == FlxInputDevice::STEAM_CONTROLLER && input->deviceID == handle)
                    found = input;
        // Attaching twice for the same handle adds nothing the second time, and detaching without
        // a matching input does nothing.
        if (attach && !found) {
            if (inputType == FlxInputType::DIGITAL)
                action->addGenericInput(std::make_shared<FlxActionInputDigitalSteam>(
                    action->steamHandle, FlxInputState::JUST_PRESSED, handle));
            else
                action->addGenericInput(std::make_shared<FlxActionInputAnalogSteam>(
                    action->steamHandle, FlxInputState::PRESSED, FlxActionInputAnalog::EITHER, handle));
        } else if (!attach && found) {
            action->remove(found, false);
        }
    }
}

}  // namespace flixel::input::actions
