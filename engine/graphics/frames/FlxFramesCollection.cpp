/*
 * Keeps the frames cut from one graphic in order, with an index from name to frame in which the
 * first frame of a name wins. The adding methods clamp a region to the image, fill in a frame and
 * cache its matrices, except for empty frames. Atlas frames can also be built in bulk inside
 * shared memory blocks, which stay alive while the collection or a frame handle refers to them. A
 * collection is registered with its graphic after construction, and destroying it removes it there
 * before its contents go.
 */
#include "engine/graphics/frames/FlxFramesCollection.h"

#include <algorithm>
#include <new>

#include "engine/graphics/FlxGraphic.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/Error.h"

namespace flixel::graphics::frames {

using math::FlxPoint;
using math::FlxPointPtr;
using math::FlxRect;
using math::FlxRectPtr;
using util::FlxDestroyUtil;

// A missing border becomes a zero point, so border is set from here until destroy.
FlxFramesCollection::FlxFramesCollection(std::shared_ptr<FlxGraphic> parent_,
                                         std::optional<FlxFrameCollectionType> type_, FlxPointPtr border_)
    : parent(std::move(parent_)), type(type_), border(border_ ? std::move(border_) : FlxPoint::get(0, 0)) {}

// Needs a shared_ptr that already owns the collection, so it cannot be called from a constructor.
void FlxFramesCollection::registerWithParent() {
    if (parent) parent->addFrameCollection(shared_from_this());
}

static double bound(double v, double lo, double hi) {
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

// Clamps the edges rather than the size: in a 100x100 image, (90, -5) sized 20x20 becomes (90, 0)
// sized 10x15. A region wholly outside shrinks to zero width or height at the border. The caller's
// rectangle is changed in place.
const FlxRectPtr& FlxFramesCollection::checkFrame(const FlxRectPtr& frame) const {
    double w = parent ? parent->width : 0;
    double h = parent ? parent->height : 0;
    double x = bound(frame->x, 0, w);
    double y = bound(frame->y, 0, h);
    double r = bound(frame->x + frame->width, 0, w);
    double b = bound(frame->y + frame->height, 0, h);
    frame->set(x, y, r - x, b - y);
    return frame;
}

// On a repeated name the new frame is dropped and the earlier one returned, so callers must go on
// with the result. Position, size and offset have to be set beforehand, since the matrices are
// cached here.
FlxFramePtr FlxFramesCollection::pushFrame(const FlxFramePtr& frameObj) {
    if (frameObj->name) {
        auto it = framesHash.find(*frameObj->name);
        if (it != framesHash.end()) return it->second;
    }
    frames.push_back(frameObj);
    frameObj->cacheFrameMatrix();
    if (frameObj->name) framesHash[*frameObj->name] = frameObj;
    return frameObj;
}

FlxFramePtr FlxFramesCollection::addSpriteSheetFrame(const FlxRectPtr& region) {
    auto f = std::make_shared<FlxFrame>(parent);
    f->set_frame(checkFrame(region));
    // Reads the size after checkFrame has clamped region in place, so a 32 wide cell with 8 pixels
    // outside the image gets a source width of 24. The frame keeps region itself.
    f->sourceSize->set(region->width, region->height);
    f->offset->set(0, 0);
    return pushFrame(f);
}

FlxFramePtr FlxFramesCollection::addEmptyFrame(const FlxRectPtr& size) {
    auto f = std::make_shared<FlxFrame>(parent);
    f->type = FlxFrameKind::EMPTY;
    f->set_frame(FlxRect::get(0, 0, 0, 0));
    f->sourceSize->set(size->width, size->height);
    // Added directly, without a name entry or cached matrices; the painters return before using a
    // matrix for this kind.
    frames.push_back(f);
    return f;
}

FlxFramePtr FlxFramesCollection::addAtlasFrame(const FlxRectPtr& frame, const FlxPointPtr& sourceSize,
                                               const FlxPointPtr& offset,
                                               const std::optional<std::string>& name, int32_t angle,
                                               bool flipX, bool flipY) {
    if (name) {
        auto it = framesHash.find(*name);
        if (it != framesHash.end()) return it->second;
    }
    auto f = std::make_shared<FlxFrame>(parent, angle, flipX, flipY);
    f->name = name;
    f->sourceSize->set(sourceSize->get_x(), sourceSize->get_y());
    f->offset->set(offset->get_x(), offset->get_y());
    f->set_frame(checkFrame(frame));
    // The values were copied above, so these points go back to the pool and the caller must not
    // use them again.
    FlxDestroyUtil::put(sourceSize);
    FlxDestroyUtil::put(offset);
    return pushFrame(f);
}

// Frames made in bulk, each with its points and rectangles: one allocation for a whole atlas
// instead of five pooled objects and a heap block per frame.
struct FlxFramesCollection::FrameBlock {
    // The parts are declared before the frame so that they are built first and destroyed last, as
    // the frame's handles point into them.
    struct Slot {
        FlxFrame::OwnParts parts;
        FlxFrame frame;
        Slot(const std::shared_ptr<FlxGraphic>& parent, const platform::Rectangle& region, int32_t angle,
             bool flipX, bool flipY)
            : frame(parent, parts, region, angle, flipX, flipY) {}
    };
    // Raw memory for capacity slots, of which the first used ones hold live objects. Slots must
    // not be moved, because their frames point into them.
    Slot* slots;
    size_t capacity;
    size_t used = 0;

    explicit FrameBlock(size_t n)
        : slots(static_cast<Slot*>(::operator new(n * sizeof(Slot)))), capacity(n) {}
    FrameBlock(const FrameBlock&) = delete;
    FrameBlock& operator=(const FrameBlock&) = delete;
    // Destroys just the slots that were built, newest first, then frees the raw memory.
    ~FrameBlock() {
        for (size_t i = used; i-- > 0;) slots[i].~Slot();
        ::operator delete(slots);
    }
};

// When the current block lacks room it is replaced, not enlarged, and its unused slots are given
// up. Frames already made keep the old block alive through their handles.
void FlxFramesCollection::reserveFrames(size_t count) {
    if (count == 0 || (_block && _block->capacity - _block->used >= count)) return;
    _block = std::make_shared<FrameBlock>(count);
}

// A full block of 8 is followed by one of 16, then 32. The block is handed out through owner so
// that the caller can tie the frame's handle to it.
FlxFrame* FlxFramesCollection::makeFrame(const platform::Rectangle& region, int32_t angle, bool flipX,
                                         bool flipY, std::shared_ptr<void>& owner) {
    // Blocks grow geometrically for readers that cannot count their frames first.
    if (!_block || _block->used == _block->capacity)
        _block = std::make_shared<FrameBlock>(std::max<size_t>(8, _block ? 2 * _block->capacity : 0));
    owner = _block;
    auto* slot = new (&_block->slots[_block->used]) FrameBlock::Slot(parent, region, angle, flipX, flipY);
    // Counted only once the constructor has succeeded; if it throws, the block's destructor will
    // not touch the half-built slot.
    ++_block->used;
    return &slot->frame;
}

FlxFramePtr FlxFramesCollection::addAtlasFrame(const platform::Rectangle& region,
                                               const platform::Point& sourceSize,
                                               const platform::Point& offset, std::optional<std::string> name,
                                               int32_t angle, bool flipX, bool flipY) {
    std::optional<decltype(framesHash)::iterator> named;
    if (name) {
        // Looks up and claims the name in one step, with a null handle until the frame is
        // complete.
        auto [it, added] = framesHash.try_emplace(*name);
        if (!added) return it->second;
        named = it;
    }
    // Clamped into the image as checkFrame does.
    double w = parent ? parent->width : 0;
    double h = parent ? parent->height : 0;
    double x0 = bound(region.x, 0, w), y0 = bound(region.y, 0, h);
    double x1 = bound(region.x + region.width, 0, w), y1 = bound(region.y + region.height, 0, h);
    FlxFramePtr f;
    try {
        std::shared_ptr<void> owner;
        FlxFrame* frame =
            makeFrame(platform::Rectangle(x0, y0, x1 - x0, y1 - y0), angle, flipX, flipY, owner);
        // Shares the block's reference count while pointing at one frame, so a single frame held
        // elsewhere keeps the whole block in memory.
        f = FlxFramePtr(std::move(owner), frame);
        f->name = std::move(name);
        f->sourceSize->set(sourceSize.x, sourceSize.y);
        f->offset->set(offset.x, offset.y);
        frames.push_back(f);
    } catch (...) {
        // Without this a failed frame would leave its name mapped to null, and a later call with
        // that name would return null as if it were a duplicate.
        if (named) framesHash.erase(*named);
        throw;
    }
    f->cacheFrameMatrix();
    // The iterator is still valid because nothing was added to the map since the name was claimed.
    if (named) (*named)->second = f;
    return f;
}

FlxFramePtr FlxFramesCollection::getByName(const std::string& name) const {
    auto it = framesHash.find(name);
    return it == framesHash.end() ? nullptr : it->second;
}

FlxFramePtr FlxFramesCollection::getByIndex(int32_t index) const {
    if (index < 0 || index >= get_numFrames()) return nullptr;
    return frames[static_cast<size_t>(index)];
}

// Scans in order and returns the first match; nullopt matches the first frame without a name.
int32_t FlxFramesCollection::getIndexByName(const std::optional<std::string>& name) const {
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i]->name == name) return static_cast<int32_t>(i);
    return -1;
}

// Compares handles, so an equal copy of a frame is not found.
int32_t FlxFramesCollection::getFrameIndex(const FlxFramePtr& frame) const {
    auto it = std::find(frames.begin(), frames.end(), frame);
    return it == frames.end() ? -1 : static_cast<int32_t>(it - frames.begin());
}

void FlxFramesCollection::destroy() {
    // Unregister first, so no lookup through the graphic reaches an emptied collection.
    if (parent) parent->removeFrameCollection(this);
    // Frames are destroyed even if others still hold them; such holders see a frame with no region
    // or size.
    FlxDestroyUtil::destroyArray(frames);
    border = FlxDestroyUtil::put(border);
    framesHash.clear();
    prefixFrameLists.clear();
    // Gives up the collection's own hold; the memory stays until the last frame handle into it is
    // gone.
    _block = nullptr;
    parent = nullptr;
    type.reset();
}

// Matches by address, so a list with the same contents but its own storage does not count as
// shared.
bool FlxFramesCollection::isSharedFrameList(const std::vector<int32_t>* list) const {
    for (const auto& [prefix, shared] : prefixFrameLists)
        if (shared.list.get() == list) return true;
    return false;
}

std::shared_ptr<FlxFramesCollection> FlxFramesCollection::addBorder(const FlxPointPtr&) {
    throw platform::Error("To be overriden in subclasses");
}

static const char* typeName(const std::optional<FlxFrameCollectionType>& t) {
    // The type is unset after destroy, so a destroyed collection prints as "null".
    if (!t) return "null";
    switch (*t) {
        case FlxFrameCollectionType::IMAGE:
            return "IMAGE";
        case FlxFrameCollectionType::TILES:
            return "TILES";
        case FlxFrameCollectionType::ATLAS:
            return "ATLAS";
        case FlxFrameCollectionType::FONT:
            return "FONT";
        case FlxFrameCollectionType::USER:
            return "USER";
        case FlxFrameCollectionType::FILTER:
            return "FILTER";
    }
    return "null";
}

std::string FlxFramesCollection::toString() const {
    std::string list = "[";
    for (size_t i = 0; i < frames.size(); ++i) {
        if (i) list += ",";
        list += frames[i]->toString();
    }
    list += "]";
    return util::FlxStringUtil::getDebugString(
        {util::LabelValuePair::weak("frames", list),
         util::LabelValuePair::weak("type", std::string(typeName(type)))});
}

}  // namespace flixel::graphics::frames
