#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/input/IFlxInputManager.h"

namespace flixel::system::frontEnds {

// The input managers in registration order; passes the per-step update, focus changes, resets
// and screen switches on to each.
class InputFrontEnd {
public:
    std::vector<std::shared_ptr<input::IFlxInputManager>> list;
    bool resetOnStateSwitch = true;

    // Registers the manager unless one of the same class is listed; returns the argument.
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> manager) {
        if (!manager) return manager;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] && typeid(*list[i]) == typeid(*manager)) return manager;
        list.push_back(manager);
        return manager;
    }

    // Puts the new manager into the old one's slot; null when the old one is not listed.
    template <class T>
    std::shared_ptr<T> replace(const std::shared_ptr<T>& oldManager, std::shared_ptr<T> newManager) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == oldManager) {
                list[i] = newManager;
                return newManager;
            }
        }
        return nullptr;
    }

    void reset() {
        for (size_t i = 0; i < list.size(); ++i)
            if (auto m = list[i]) m->reset();
    }
    void update() {
        for (size_t i = 0; i < list.size(); ++i)
            if (auto m = list[i]) m->update();
    }
    void onFocus() {
        for (size_t i = 0; i < list.size(); ++i)
            if (auto m = list[i]) m->onFocus();
    }
    void onFocusLost() {
        for (size_t i = 0; i < list.size(); ++i)
            if (auto m = list[i]) m->onFocusLost();
    }
    void onStateSwitch() {
        if (resetOnStateSwitch) reset();
    }
    void destroy() {
        for (size_t i = 0; i < list.size(); ++i)
            if (auto m = list[i]) m->destroy();
    }
};

}  // namespace flixel::system::frontEnds
