/*
 * Keeps a display object's ordered children together with their parent and stage links. children_
 * owns the objects while parent_ only points back, so both have to change together. Adding links
 * the child before its events go out; removing sends the events first and unlinks last. Listeners
 * run in the middle of both and may alter the list, so parent or index is looked up again
 * afterwards.
 */
#include "platform/display/DisplayObjectContainer.h"

#include "platform/Error.h"
#include "platform/display/BoundsUtil.h"
#include "platform/display/Stage.h"

namespace platform {

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children held elsewhere outlive the container, and their parent_ would dangle.
    for (auto& child : children_) child->parent_ = nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    int32_t index = get_numChildren();
    // Re-adding an own child moves it to the end without growing the list, so with 3 children the
    // index is 2, not 3.
    if (child && child->parent_ == this) --index;
    return addChildAt(std::move(child), index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child,
                                                                  int32_t index) {
    if (!child) throw Error("Parameter child must be non-null.");
    if (child.get() == this) throw Error("An object cannot be added as a child of itself.");
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get())) {
        // A cycle would make the upward walks over parent_ endless.
        if (asContainer->contains(this))
            throw Error("An object cannot be added as a child of one of its children.");
    }
    // Only reorders: no events are sent and the stage stays as it is.
    if (child->parent_ == this) {
        if (index < 0 || index >= get_numChildren()) throw Error("The supplied index is out of bounds.");
        setChildIndex(child.get(), index);
        return child;
    }
    // Checked before the child leaves its old parent, so a bad index changes nothing. An index
    // equal to the count appends.
    if (index < 0 || index > get_numChildren()) throw Error("The supplied index is out of bounds.");
    if (child->parent_ != nullptr) child->parent_->removeChild(child.get());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    // An ADDED listener may already have moved the child elsewhere.
    if (get_stage() != nullptr && child->parent_ == this) child->setStage(get_stage());
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child) {
    int32_t index = getChildIndex(child);
    if (index < 0) throw Error("The supplied DisplayObject must be a child of the caller.");
    return removeChildAt(index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int32_t index) {
    if (index < 0 || index >= get_numChildren()) throw Error("The supplied index is out of bounds.");
    // This reference keeps the child alive through the listeners and detach().
    std::shared_ptr<DisplayObject> child = children_[static_cast<size_t>(index)];
    // Sent while parent_ is still set, so the event can bubble through the old parents.
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    if (child->get_stage() != nullptr) child->setStage(nullptr);
    // Listeners may have moved it meanwhile.
    int32_t now = getChildIndex(child.get());
    if (now >= 0) detach(static_cast<size_t>(now));
    return child;
}

void DisplayObjectContainer::removeChildren(int32_t beginIndex, int32_t endIndex) {
    if (children_.empty()) return;
    if (endIndex >= get_numChildren()) endIndex = get_numChildren() - 1;
    if (beginIndex < 0 || beginIndex > endIndex) return;
    // Runs backwards so that a removal does not shift the indices still to come; the inner check
    // covers listeners that shrink the list.
    for (int32_t i = endIndex; i >= beginIndex; --i) {
        if (i < get_numChildren()) removeChildAt(i);
    }
}

void DisplayObjectContainer::detach(size_t index) {
    // Has to precede the erase, which may drop the last reference to the child.
    children_[index]->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
}

int32_t DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return static_cast<int32_t>(i);
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int32_t index) {
    int32_t current = getChildIndex(child);
    if (current < 0) throw Error("The supplied DisplayObject must be a child of the caller.");
    if (index < 0 || index >= get_numChildren()) throw Error("The supplied index is out of bounds.");
    auto keep = children_[static_cast<size_t>(current)];
    children_.erase(children_.begin() + current);
    // The index counts positions after the erase: moving A to 2 in A, B, C gives B, C, A.
    children_.insert(children_.begin() + index, keep);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int32_t index) const {
    if (index < 0 || index >= get_numChildren()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& childName) const {
    for (auto& c : children_) {
        if (c->name == childName) return c;
    }
    return nullptr;
}

// An object contains itself, and null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o != nullptr; o = o->get_parent()) {
        if (o == this) return true;
    }
    return false;
}

void DisplayObjectContainer::collectBounds(const Matrix& m, std::optional<Rectangle>& r) const {
    DisplayObject::collectBounds(m, r);
    for (auto& child : children_) {
        Matrix cm = child->localMatrix();
        cm.concat(m);
        // As in objectBounds, the scrollRect stands in for the child's whole content.
        if (child->scrollRect) {
            extendBounds(r, cm, *child->scrollRect);
        } else {
            child->collectBounds(cm, r);
        }
    }
}

void DisplayObjectContainer::forgetStage() {
    DisplayObject::forgetStage();
    // Unlike setStage, reaches the whole subtree without running listeners.
    for (auto& child : children_) child->forgetStage();
}

void DisplayObjectContainer::setStage(Stage* stage) {
    if (get_stage() == stage) return;
    DisplayObject::setStage(stage);
    // Listeners may change the children; walk a copy.
    auto snapshot = children_;
    // Children added by a listener during this walk need no visit: this container's stage is
    // already updated, so addChildAt passes it on.
    for (auto& child : snapshot) {
        if (child->get_parent() == this) child->setStage(stage);
    }
}

}  // namespace platform
