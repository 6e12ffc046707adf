#pragma once

#include <memory>
#include <vector>

#include "platform/display/InteractiveObject.h"

namespace platform {

// Children are drawn in index order (index 0 first, at the back).
class DisplayObjectContainer : public InteractiveObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    bool mouseChildren = true;

    // Adds (or moves) the child to the top. A child already elsewhere leaves its old parent first.
    // Adding an object to itself or to one of its own descendants raises platform::Error.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    // index 0..numChildren; out of range raises platform::Error.
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int32_t index);
    // Raises platform::Error when the object is not a child of this container.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) {
        return removeChild(child.get());
    }
    std::shared_ptr<DisplayObject> removeChildAt(int32_t index);
    void removeChildren(int32_t beginIndex = 0, int32_t endIndex = 0x7FFFFFFF);
    // -1 when the object is not a child of this container.
    int32_t getChildIndex(const DisplayObject* child) const;
    int32_t getChildIndex(const std::shared_ptr<DisplayObject>& child) const {
        return getChildIndex(child.get());
    }
    void setChildIndex(const DisplayObject* child, int32_t index);
    std::shared_ptr<DisplayObject> getChildAt(int32_t index) const;
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    // True for this container itself and for anything below it, at any depth.
    bool contains(const DisplayObject* object) const;
    bool contains(const std::shared_ptr<DisplayObject>& object) const { return contains(object.get()); }
    int32_t get_numChildren() const { return static_cast<int32_t>(children_.size()); }
    int32_t numChildren() const { return get_numChildren(); }

    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    void collectBounds(const Matrix& m, std::optional<Rectangle>& r) const override;

protected:
    void setStage(Stage* stage) override;
    void forgetStage() override;

private:
    void detach(size_t index);

    std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace platform
