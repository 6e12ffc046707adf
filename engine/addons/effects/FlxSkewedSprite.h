#pragma once

#include <memory>

#include "engine/core/FlxSprite.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "platform/geom/Matrix.h"

namespace flixel::addons::effects {

// A sprite slanted along x and y by angles in degrees, or drawn through a matrix of the caller's.
// A frame point goes through the flips, the origin, the scale, then either the exposed matrix or
// the rotation followed by the skew, then back by the origin to the screen position.
class FlxSkewedSprite : public FlxSprite {
public:
    math::FlxPointPtr skew;
    platform::Matrix transformMatrix;
    bool matrixExposed = false;

    FlxSkewedSprite(double x = 0, double y = 0, const graphics::FlxGraphicAsset& simpleGraphic = {});

    void destroy() override;
    void drawComplex(const std::shared_ptr<FlxCamera>& camera) override;
    bool isSimpleRender(const std::shared_ptr<FlxCamera>& camera = nullptr) override;
    void updateSkewMatrix();

    const platform::Matrix& get_skewMatrix() const { return _skewMatrix; }
    // The matrix of the last complex draw (frame to screen), for tests.
    const math::FlxMatrix& get_drawMatrix() const { return _matrix; }

private:
    platform::Matrix _skewMatrix;
};

}  // namespace flixel::addons::effects
