/*
 * Places one object against another, each axis on its own: take a point on the destination, step
 * back by the part of the placed object that must touch it, then add the offset. Flipping swaps
 * sides and flushes and negates offsets together, so the result is the mirrored placement.
 */
#include "engine/addons/ui/Anchor.h"

#include "engine/core/FlxObject.h"

namespace flixel::addons::ui {

void Anchor::anchorThing(FlxObject& thing, const FlxObject& destination) const {
    double refX = destination.x;
    if (x->side == CENTER)
        refX += destination.get_width() * 0.5;
    else if (x->side == RIGHT)
        refX += destination.get_width();
    double refY = destination.y;
    if (y->side == BOTTOM)
        refY += destination.get_height();
    else if (y->side == CENTER)
        refY += destination.get_height() * 0.5;

    if (x->flush == CENTER)
        refX -= thing.get_width() * 0.5;
    else if (x->flush == RIGHT)
        refX -= thing.get_width();
    if (y->flush == BOTTOM)
        refY -= thing.get_height();
    else if (y->flush == CENTER)
        refY -= thing.get_height() * 0.5;

    // Destination x 100 and width 50, side "right", flush "left", offset 5 gives 155; with flush
    // "right" and a thing 20 wide it is 135.
    thing.set_x(refX + x->offset);
    thing.set_y(refY + y->offset);
}

std::string Anchor::flipAnchorSide(const std::string& side) {
    if (side == LEFT) return RIGHT;
    if (side == RIGHT) return LEFT;
    if (side == TOP) return BOTTOM;
    if (side == BOTTOM) return TOP;
    return side;
}

AnchorPtr Anchor::getFlipped(bool flipX, bool flipY, const AnchorPtr& into) const {
    // The offset changes sign with the side: 5 beyond the right edge becomes 5 before the left
    // one.
    const double xOff = flipX ? -x->offset : x->offset;
    const double yOff = flipY ? -y->offset : y->offset;
    std::string xSide = flipX ? flipAnchorSide(x->side) : x->side;
    std::string xFlush = flipX ? flipAnchorSide(x->flush) : x->flush;
    std::string ySide = flipY ? flipAnchorSide(y->side) : y->side;
    std::string yFlush = flipY ? flipAnchorSide(y->flush) : y->flush;
    if (!into) return std::make_shared<Anchor>(xOff, yOff, xSide, ySide, xFlush, yFlush);
    // The points of `into` are written in place, so it must still hold both; after destroy() it
    // does not.
    into->x->offset = xOff;
    into->y->offset = yOff;
    into->x->side = std::move(xSide);
    into->y->side = std::move(ySide);
    into->x->flush = std::move(xFlush);
    into->y->flush = std::move(yFlush);
    return into;
}

AnchorPtr Anchor::clone() const {
    return std::make_shared<Anchor>(x->offset, y->offset, x->side, y->side, x->flush, y->flush);
}

}  // namespace flixel::addons::ui
