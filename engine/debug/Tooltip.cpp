/*
 * Keeps the list of tooltip boxes and the container they are shown in. init has to come before
 * add, which both parents a box and records it; remove finds a box by its owner and destroys it.
 */
#include "engine/debug/Tooltip.h"

#include "engine/debug/TooltipOverlay.h"
#include "platform/Trace.h"

namespace flixel::system::debug {

std::vector<std::shared_ptr<TooltipOverlay>> Tooltip::_tooltips;
std::shared_ptr<platform::Sprite> Tooltip::_container;

void Tooltip::init(std::shared_ptr<platform::Sprite> container) {
    _container = std::move(container);
}

std::shared_ptr<TooltipOverlay> Tooltip::add(std::shared_ptr<platform::Sprite> element,
                                             const std::string& text) {
    if (!_container) {
        TRACE("Tooltip.add before Tooltip.init: no container for the tooltip \"" + text + "\"");
        return nullptr;
    }
    auto box = std::make_shared<TooltipOverlay>(std::move(element), text);
    _container->addChild(box);
    _tooltips.push_back(box);
    return box;
}

bool Tooltip::remove(const platform::Sprite* element) {
    const size_t n = _tooltips.size();
    for (size_t i = 0; i < n && i < _tooltips.size(); ++i) {
        const auto& box = _tooltips[i];
        if (box && box->owner.get() == element) {
            // box refers to the vector's slot, which erase overwrites or ends, so this copy keeps
            // the overlay alive until destroy has run.
            auto keep = box;
            _tooltips.erase(_tooltips.begin() + static_cast<std::ptrdiff_t>(i));
            keep->destroy();
            return true;
        }
    }
    return false;
}

// Only the references are dropped here; destroy is not called on the boxes.
void Tooltip::reset() {
    _tooltips.clear();
    _container.reset();
}

}  // namespace flixel::system::debug
