/*
 * Works out a display-list node's transforms and bounds, sends its events up the parents and
 * paints its subtree into a bitmap. The geometry rests on localMatrix(): chained through the
 * parents it leads to stage space, and its inverse leads back. Matrices are rebuilt from the
 * public fields on every call, so changing a field needs no invalidation. Sizes come from
 * collectBounds(), which subclasses extend, unless a scrollRect replaces the content's extent.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>

#include "platform/display/BoundsUtil.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/SoftRasterizer.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {

// Bounds of `object` seen through m (its own space to the target space), clipped to its scrollRect.
void objectBounds(const DisplayObject& object, const Matrix& m, std::optional<Rectangle>& r) {
    // The scrollRect counts in full even where the content is smaller or missing.
    if (object.scrollRect) {
        const Rectangle& sr = *object.scrollRect;
        extendBounds(r, m, sr);
        return;
    }
    object.collectBounds(m, r);
}

// Goes through stage space: up from `from`, then down by the inverse of `to`.
Matrix transformBetween(const DisplayObject& from, const DisplayObject* to) {
    Matrix m = from.concatenatedMatrix();
    if (to != nullptr) {
        Matrix inv = to->concatenatedMatrix();
        inv.invert();
        m.concat(inv);
    }
    return m;
}

}  // namespace

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

Stage* DisplayObject::get_stage() const {
    return stage_;
}

DisplayObject* DisplayObject::get_root() const {
    const DisplayObject* o = this;
    while (o->parent_ != nullptr && o->parent_ != static_cast<const DisplayObject*>(stage_)) o = o->parent_;
    return stage_ != nullptr ? const_cast<DisplayObject*>(o) : nullptr;
}

Matrix DisplayObject::localMatrix() const {
    Matrix m;
    // Comes before scale and rotation, so x and y place the scrollRect's corner. With scrollRect.x
    // 10, scaleX 2 and x 100, local 15 becomes 5, then 10, then 110.
    if (scrollRect) m.translate(-scrollRect->x, -scrollRect->y);
    if (rotation != 0) {
        double rad = rotation * M_PI / 180.0;
        double cs = std::cos(rad), sn = std::sin(rad);
        m.concat(Matrix(cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, 0, 0));
    } else if (scaleX != 1 || scaleY != 1) {
        // Without rotation b and c stay exactly 0, which drawToBitmap tests before clipping to a
        // scrollRect.
        m.concat(Matrix(scaleX, 0, 0, scaleY, 0, 0));
    }
    m.translate(x, y);
    return m;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = parent_; p != nullptr; p = p->parent_) m.concat(p->localMatrix());
    return m;
}

Point DisplayObject::globalToLocal(const Point& point) const {
    Matrix m = concatenatedMatrix();
    m.invert();
    return m.transformPoint(point);
}

Point DisplayObject::localToGlobal(const Point& point) const {
    return concatenatedMatrix().transformPoint(point);
}

double DisplayObject::get_mouseX() const {
    if (stage_ == nullptr) return 0;
    return globalToLocal(Point(stage_->stageMouseX(), stage_->stageMouseY())).x;
}

double DisplayObject::get_mouseY() const {
    if (stage_ == nullptr) return 0;
    return globalToLocal(Point(stage_->stageMouseX(), stage_->stageMouseY())).y;
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetCoordinateSpace) const {
    std::optional<Rectangle> r;
    objectBounds(*this, transformBetween(*this, targetCoordinateSpace), r);
    return r ? *r : Rectangle();
}

void DisplayObject::collectBounds(const Matrix& m, std::optional<Rectangle>& r) const {
    const Graphics* g = graphicsOrNull();
    if (g == nullptr) return;
    if (auto b = g->bounds()) extendBounds(r, m, *b);
}

double DisplayObject::get_width() const {
    std::optional<Rectangle> r;
    objectBounds(*this, localMatrix(), r);
    return r ? r->width : 0;
}

double DisplayObject::get_height() const {
    std::optional<Rectangle> r;
    objectBounds(*this, localMatrix(), r);
    return r ? r->height : 0;
}

void DisplayObject::set_width(double value) {
    std::optional<Rectangle> r;
    objectBounds(*this, Matrix(), r);
    // Measured through the identity matrix, so the old scale has no influence: content 50 wide set
    // to 100 gets scaleX 2 whatever it was before.
    if (r && r->width != 0) scaleX = value / r->width;
}

void DisplayObject::set_height(double value) {
    std::optional<Rectangle> r;
    objectBounds(*this, Matrix(), r);
    if (r && r->height != 0) scaleY = value / r->height;
}

bool DisplayObject::dispatchEvent(Event& event) {
    event.target = this;
    // A false result ends the dispatch here, before any parent is reached. The target stays this
    // object while the event bubbles.
    if (!invokeListeners(event)) return !event.isDefaultPrevented();
    if (event.bubbles) {
        for (DisplayObject* p = parent_; p != nullptr && !event.propagationStopped(); p = p->parent_) {
            if (!p->invokeListeners(event)) break;
        }
    }
    return !event.isDefaultPrevented();
}

void DisplayObject::setStage(Stage* stage) {
    if (stage_ == stage) return;
    // Listeners of the removal still see the old stage through get_stage(), and listeners of the
    // addition already see the new one.
    if (stage_ != nullptr) {
        Event removed(Event::REMOVED_FROM_STAGE);
        dispatchEvent(removed);
    }
    stage_ = stage;
    if (stage_ != nullptr) {
        Event added(Event::ADDED_TO_STAGE);
        dispatchEvent(added);
    }
}

// This object's own alpha, visible, blendMode and scrollRect are not read here; only those of its
// children are, as the recursion reaches them. Its drawing goes first, so children land on top in
// list order.
void DisplayObject::drawToBitmap(BitmapData& target, const Matrix& matrix,
                                 const ColorTransform& colorTransform, std::optional<BlendMode> blendMode,
                                 const Rectangle* clipRect, bool smoothing) const {
    if (const Graphics* g = graphicsOrNull()) {
        SoftRasterizer::drawGraphics(*g, target, matrix, colorTransform, blendMode, clipRect, smoothing);
    }
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(this);
    if (container == nullptr) return;
    for (const auto& child : container->children()) {
        if (!child->visible) continue;
        Matrix m = child->localMatrix();
        m.concat(matrix);
        // An axis-aligned scrollRect narrows the clip; under rotation it is not applied here.
        const Rectangle* childClip = clipRect;
        // Declared inside the loop so that childClip stays valid through the recursive call and
        // one child's clip never reaches the next.
        Rectangle narrowed;
        if (child->scrollRect && m.b == 0 && m.c == 0) {
            std::optional<Rectangle> r;
            extendBounds(r, m, *child->scrollRect);
            narrowed = clipRect != nullptr ? r->intersection(*clipRect) : *r;
            if (narrowed.isEmpty()) continue;
            childClip = &narrowed;
        }
        ColorTransform ct = colorTransform;
        ColorTransform own = child->transform.colorTransform;
        // Folds alpha into a copy, leaving the child's stored transform alone: alpha 0.5 with a
        // multiplier of 0.8 gives 0.4.
        own.alphaMultiplier *= child->alpha;
        ct.concat(own);
        std::optional<BlendMode> blend = blendMode;
        // A NORMAL child inherits the mode passed down; another mode replaces it for the child and
        // its subtree.
        if (child->blendMode != BlendMode::NORMAL) blend = child->blendMode;
        child->drawToBitmap(target, m, ct, blend, childClip, smoothing);
    }
}

}  // namespace platform
