/*
 * Builds the draw matrix for a sprite that can be slanted, and decides when the plain blit path
 * may be used instead. The skew point is taken from the pool on construction and given back on
 * destruction; the skew matrix is rebuilt from it on each complex draw that does not use the
 * exposed matrix.
 */
#include "engine/addons/effects/FlxSkewedSprite.h"

#include <cmath>

#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/util/FlxDestroyUtil.h"

namespace flixel::addons::effects {

FlxSkewedSprite::FlxSkewedSprite(double x_, double y_, const graphics::FlxGraphicAsset& simpleGraphic)
    : FlxSprite(x_, y_, simpleGraphic) {
    skew = math::FlxPoint::get();
}

void FlxSkewedSprite::destroy() {
    skew = util::FlxDestroyUtil::put(skew);
    FlxSprite::destroy();
}

// Starting from identity means a null or zero skew leaves no slant behind from an earlier draw.
// The tangents are shear factors: a skew x of 45 gives c = 1, so a point 10 below the origin moves
// 10 to the right.
void FlxSkewedSprite::updateSkewMatrix() {
    _skewMatrix.identity();
    if (!skew) return;
    if (skew->get_x() != 0 || skew->get_y() != 0) {
        _skewMatrix.b = std::tan(skew->get_y() * M_PI / 180.0);
        _skewMatrix.c = std::tan(skew->get_x() * M_PI / 180.0);
    }
}

bool FlxSkewedSprite::isSimpleRender(const std::shared_ptr<FlxCamera>& camera) {
    if (!FlxG::renderBlit) return false;
    return FlxSprite::isSimpleRender(camera) && skew && skew->get_x() == 0 && skew->get_y() == 0 &&
           !matrixExposed;
}

void FlxSkewedSprite::drawComplex(const std::shared_ptr<FlxCamera>& camera) {
    // Unequal flags mean a flip, so a flip on the frame and one on the sprite cancel out; the
    // animation's flag is folded in the same way.
    bool doFlipX = _frame->flipX != flipX;
    bool doFlipY = _frame->flipY != flipY;
    if (const animation::FlxAnimation* anim = animation ? animation->get_curAnim().get() : nullptr) {
        doFlipX = doFlipX != anim->flipX;
        doFlipY = doFlipY != anim->flipY;
    }
    _frame->prepareMatrix(_matrix, 0, doFlipX, doFlipY);
    _matrix.translate(-origin->get_x(), -origin->get_y());
    _matrix.scale(scale->get_x(), scale->get_y());
    if (matrixExposed) {
        _matrix.concat(transformMatrix);
    } else {
        // A baked angle above 0 means the frames already hold the rotation, so turning the matrix
        // too would rotate twice.
        if (bakedRotationAngle <= 0) {
            updateTrig();
            if (angle != 0) _matrix.rotateWithTrig(_cosAngle, _sinAngle);
        }
        updateSkewMatrix();
        _matrix.concat(_skewMatrix);
    }
    // Undoes the earlier shift by the origin. _point must already hold the sprite's screen
    // position on entry, and rounding comes after the addition so that a fractional origin is
    // rounded too.
    _point->add(origin->get_x(), origin->get_y());
    if (isPixelPerfectRender(camera)) _point->floor();
    _matrix.translate(_point->get_x(), _point->get_y());
    // The skewed path draws without the sprite's shader.
    camera->drawPixels(_frame, framePixels, _matrix, colorTransform.get(), blend, antialiasing, nullptr);
}

}  // namespace flixel::addons::effects
