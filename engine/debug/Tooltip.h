#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Sprite;
}

namespace flixel::system::debug {

class TooltipOverlay;

// The registry of the debugger's tooltip boxes. A host gives it the container the boxes live in
// (init) before any box is added.
class Tooltip {
public:
    static std::vector<std::shared_ptr<TooltipOverlay>> _tooltips;
    static std::shared_ptr<platform::Sprite> _container;

    static void init(std::shared_ptr<platform::Sprite> container);
    // A new box for the element in the container. Before init there is nowhere to put it: the
    // call is refused with a log line and answers null.
    static std::shared_ptr<TooltipOverlay> add(std::shared_ptr<platform::Sprite> element,
                                               const std::string& text);
    // Takes away the first box owned by the element (null matches the boxes without an owner).
    static bool remove(const platform::Sprite* element);
    // Back to the start state (tests).
    static void reset();
};

}  // namespace flixel::system::debug
