#include "engine/debug/interaction/tools/Eraser.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/debug/interaction/Interaction.h"
#include "engine/group/FlxGroup.h"
#include "platform/Trace.h"

namespace flixel::system::debug::interaction::tools {

namespace {
constexpr int32_t SHIFT = 16;
constexpr int32_t DELETE = 46;

template <class T>
bool removeFrom(group::FlxGroupBase& group, const FlxBasicPtr& member) {
    auto* typed = dynamic_cast<group::FlxTypedGroup<T>*>(&group);
    if (!typed) return false;
    typed->remove(std::dynamic_pointer_cast<T>(member));
    return true;
}

// Groups of the engine's base classes, which is what states and plain groups are; a group of
// some other member class keeps the (killed) object.
void removeMember(group::FlxGroupBase& group, const FlxBasicPtr& member) {
    if (removeFrom<FlxBasic>(group, member) || removeFrom<FlxObject>(group, member) ||
        removeFrom<FlxSprite>(group, member))
        return;
    TRACE("Eraser: a group of this kind keeps its killed member");
}
}  // namespace

Tool& Eraser::init(Interaction& brain) {
    Tool::init(brain);
    _name = "Eraser";
    return *this;
}

void Eraser::update() {
    if (!_brain || !_brain->keyJustPressed(DELETE)) return;
    doDeletion(_brain->keyPressed(SHIFT));
}

void Eraser::activate() {
    // A tool made on its own (by name) has no host until `init`.
    if (!_brain) return;
    doDeletion(_brain->keyPressed(SHIFT));
    _brain->setActiveTool(nullptr);
}

void Eraser::doDeletion(bool remove) {
    if (!_brain || !_brain->selectedItems) return;
    // The selection holds the objects until it is cleared, so none goes away mid-walk.
    auto selection = _brain->selectedItems;
    findAndDelete(*selection, remove);
    selection->clear();
}

void Eraser::findAndDelete(group::FlxGroupBase& items, bool remove) {
    for (int32_t i = 0; i < items.length; ++i) {
        FlxBasicPtr member = items.basicAt(i);
        if (!member || dynamic_cast<group::FlxGroupBase*>(member.get())) continue;
        member->kill();
        if (remove)
            if (auto state = FlxG::get_state()) removeFromMemory(member.get(), *state);
    }
}

void Eraser::removeFromMemory(const FlxBasic* item, group::FlxGroupBase& group) {
    for (int32_t i = 0; i < group.length; ++i) {
        FlxBasicPtr member = group.basicAt(i);
        if (!member) continue;
        if (auto* inner = dynamic_cast<group::FlxGroupBase*>(member.get()))
            removeFromMemory(item, *inner);
        else if (member.get() == item)
            removeMember(group, member);
    }
}

}  // namespace flixel::system::debug::interaction::tools
