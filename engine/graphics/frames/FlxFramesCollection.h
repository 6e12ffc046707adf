#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFrameCollectionType.h"

namespace flixel::graphics::frames {

// The frames cut from one graphic in one way, in the order they were added, with a name map.
// A collection registers itself with its graphic when made (so later cuts of the same kind find
// it) and unregisters itself when destroyed.
class FlxFramesCollection : public std::enable_shared_from_this<FlxFramesCollection> {
public:
    std::vector<FlxFramePtr> frames;
    std::unordered_map<std::string, FlxFramePtr> framesHash;
    std::shared_ptr<FlxGraphic> parent;
    std::optional<FlxFrameCollectionType> type;
    math::FlxPointPtr border;
    // Frame lists of animations made by name prefix, one per prefix, shared by every sprite that
    // makes the same animation: playing reads one list instead of a copy per sprite. Read-only
    // while shared (appending to an animation copies its list first). Each keeps the frame count
    // it was made at, so frames added later make a new list.
    struct PrefixFrameList {
        int32_t numFrames = 0;
        std::shared_ptr<std::vector<int32_t>> list;
    };
    std::unordered_map<std::string, PrefixFrameList> prefixFrameLists;
    bool isSharedFrameList(const std::vector<int32_t>* list) const;

    FlxFramesCollection(const FlxFramesCollection&) = delete;
    FlxFramesCollection& operator=(const FlxFramesCollection&) = delete;
    virtual ~FlxFramesCollection() = default;

    int32_t get_numFrames() const { return static_cast<int32_t>(frames.size()); }

    FlxFramePtr addSpriteSheetFrame(const math::FlxRectPtr& region);
    FlxFramePtr addEmptyFrame(const math::FlxRectPtr& size);
    FlxFramePtr addAtlasFrame(const math::FlxRectPtr& frame, const math::FlxPointPtr& sourceSize,
                              const math::FlxPointPtr& offset,
                              const std::optional<std::string>& name = std::nullopt, int32_t angle = 0,
                              bool flipX = false, bool flipY = false);
    // The readers' path: the same frame from plain values, made in the collection's block of
    // frames (see reserveFrames) with its points and rectangles beside it, and named in one
    // lookup. A frame keeps its block alive while it is held.
    FlxFramePtr addAtlasFrame(const platform::Rectangle& frame, const platform::Point& sourceSize,
                              const platform::Point& offset, std::optional<std::string> name = std::nullopt,
                              int32_t angle = 0, bool flipX = false, bool flipY = false);
    // Room for count more frames made through the plain-value addAtlasFrame, in one allocation.
    void reserveFrames(size_t count);
    FlxFramePtr pushFrame(const FlxFramePtr& frameObj);
    const math::FlxRectPtr& checkFrame(const math::FlxRectPtr& frame) const;

    FlxFramePtr getByName(const std::string& name) const;
    FlxFramePtr getByIndex(int32_t index) const;
    int32_t getIndexByName(const std::optional<std::string>& name) const;
    int32_t getFrameIndex(const FlxFramePtr& frame) const;

    virtual void destroy();
    virtual std::shared_ptr<FlxFramesCollection> addBorder(const math::FlxPointPtr& border);
    virtual std::string toString() const;

    // Construct through this so the collection can register itself with its graphic.
    template <class T, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        std::shared_ptr<T> c(new T(std::forward<Args>(args)...));
        c->registerWithParent();
        return c;
    }

protected:
    FlxFramesCollection(std::shared_ptr<FlxGraphic> parent, std::optional<FlxFrameCollectionType> type,
                        math::FlxPointPtr border = nullptr);
    void registerWithParent();

private:
    struct FrameBlock;
    FlxFrame* makeFrame(const platform::Rectangle& region, int32_t angle, bool flipX, bool flipY,
                        std::shared_ptr<void>& owner);
    std::shared_ptr<FrameBlock> _block;
};

using FlxFramesCollectionPtr = std::shared_ptr<FlxFramesCollection>;

}  // namespace flixel::graphics::frames
