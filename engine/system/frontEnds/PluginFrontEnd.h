#pragma once

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/FlxBasic.h"

namespace flixel::system::frontEnds {

// Engine objects outside every screen, updated every step and drawn every frame, in list order.
class PluginFrontEnd {
public:
    std::vector<FlxBasicPtr> list;

    // Registers the global timer and tween managers.
    PluginFrontEnd();

    // Registers the plugin unless one of the same class is listed; returns the argument.
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> plugin) {
        if (!plugin) return plugin;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] && typeid(*list[i]) == typeid(*plugin)) return plugin;
        list.push_back(plugin);
        return plugin;
    }

    // The first plugin that is an instance of the class.
    template <class T>
    std::shared_ptr<T> get() const {
        for (size_t i = 0; i < list.size(); ++i)
            if (auto p = std::dynamic_pointer_cast<T>(list[i])) return p;
        return nullptr;
    }

    // Takes out the last occurrence; returns the argument whether or not it was listed.
    template <class T>
    std::shared_ptr<T> remove(std::shared_ptr<T> plugin) {
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i] == plugin) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        return plugin;
    }

    // Takes out every instance of the class; true when one was.
    template <class T>
    bool removeType() {
        bool removed = false;
        for (size_t i = list.size(); i-- > 0;) {
            if (std::dynamic_pointer_cast<T>(list[i])) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        }
        return removed;
    }

    void update(double elapsed);
    void draw();
};

}  // namespace flixel::system::frontEnds
