/*
 * Sets a button's text, directly on the label of a FlxUIButton or, for a FlxUISpriteButton, on the
 * first FlxText in its label group, and leaves a null button or another kind of sprite untouched.
 */
#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUISpriteButton.h"
#include "engine/addons/ui/U.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/text/FlxText.h"

namespace flixel::addons::ui {

void U::setButtonLabel(const std::shared_ptr<FlxSprite>& button, const std::string& text) {
    if (auto* labelled = dynamic_cast<FlxUIButton*>(button.get())) {
        if (labelled->label) labelled->label->set_text(text);
        return;
    }
    auto* sprite = dynamic_cast<FlxUISpriteButton*>(button.get());
    if (!sprite) return;
    // The label need not be a group; a single sprite has no members to search.
    auto* group = dynamic_cast<group::FlxTypedSpriteGroup<FlxSprite>*>(sprite->label.get());
    if (!group) return;
    for (const auto& member : group->get_members()) {
        if (auto* t = dynamic_cast<text::FlxText*>(member.get())) {
            t->set_text(text);
            return;
        }
    }
}

}  // namespace flixel::addons::ui
