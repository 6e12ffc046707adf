/*
 * Attaches the root before dispatching addedToStage, so a Main listener still waiting sets up the
 * game with its parent in place.
 */
#include "DocumentClass.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/events/Event.h"

std::shared_ptr<DocumentClass> DocumentClass::create(platform::DisplayObjectContainer& container) {
    auto root = std::make_shared<DocumentClass>();
    container.addChild(root);
    platform::Event added("addedToStage", false, false);
    root->dispatchEvent(added);
    return root;
}
