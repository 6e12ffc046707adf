#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/FlxObject.h"
#include "engine/core/IFlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxColor.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class BitmapData;
}

namespace flixel {

namespace animation {
class FlxAnimationController;
}
namespace graphics::frames {
class FlxFrame;
class FlxFramesCollection;
}  // namespace graphics::frames
namespace graphics::tile {
class FlxGraphicsShader;
}

// The engine's drawable object: a box with a picture (frames cut from a cached graphic), the
// frame shown, its animations and the settings that say how the frame is drawn.
class FlxSprite : public FlxObject, public IFlxSprite {
public:
    using BitmapDataPtr = std::shared_ptr<platform::BitmapData>;
    using FlxFramePtr = std::shared_ptr<graphics::frames::FlxFrame>;
    using FlxFramesCollectionPtr = std::shared_ptr<graphics::frames::FlxFramesCollection>;
    using FlxGraphicPtr = graphics::FlxGraphicPtr;
    using ShaderPtr = std::shared_ptr<graphics::tile::FlxGraphicsShader>;

    static constexpr const char* DEFAULT_GRAPHIC = "flixel/images/logo/default.png";

    struct FacingFlip {
        bool x = false;
        bool y = false;
    };

    // Laid out by use, after FlxObject's fields: first what only the frame step reads and writes,
    // then what the frame step writes and drawing reads (the frame drawn, its size, the flags),
    // then what only drawing reads, and last what loading, stamping and facing use.
    FlxFramePtr frame;          // written through set_frame
    math::FlxRectPtr clipRect;  // written through set_clipRect

protected:
    FlxGraphicPtr _frameGraphic;
    platform::Rectangle _flashRect;
    // The frame drawn: the current frame itself, or a private copy cut to clipRect (owned).
    FlxFramePtr _frame;

public:
    std::shared_ptr<animation::FlxAnimationController> animation;

protected:
    platform::Point _halfSize;  // half the frame's size, kept by the frame step for culling

public:
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    bool dirty = true;
    bool useFramePixels = true;  // written through set_useFramePixels
    bool antialiasing = false;   // written through set_antialiasing
    bool flipX = false;          // written through set_flipX
    bool flipY = false;          // written through set_flipY
    bool useColorTransform = false;

protected:
    bool _frameOwned = false;
    // -1 for a flipped axis in tile mode, else 1 (set by set_flipX / set_flipY).
    int8_t _facingHorizontalMult = 1;
    int8_t _facingVerticalMult = 1;

public:
    math::FlxPointPtr origin;
    math::FlxPointPtr offset;
    math::FlxPointPtr scale;
    std::shared_ptr<platform::ColorTransform> colorTransform;
    ShaderPtr shader;
    double alpha = 1;  // written through set_alpha
    double bakedRotationAngle = 0;
    std::optional<platform::BlendMode> blend;  // written through set_blend

protected:
    // The sine and cosine of _trigAngle: drawing works them out again when the angle differs
    // (NaN at first, so the first draw does), and changing the angle writes nothing else.
    double _sinAngle = 0;
    double _cosAngle = 1;
    double _trigAngle = std::numeric_limits<double>::quiet_NaN();

public:
    BitmapDataPtr framePixels;
    FlxFramesCollectionPtr frames;  // written through set_frames
    int32_t numFrames = 0;
    int32_t facing = RIGHT;                           // written through set_facing
    FlxGraphicPtr graphic;                            // written through set_graphic
    util::FlxColor color = util::FlxColor(0xFFFFFF);  // written through set_color

    FlxSprite(double x = 0, double y = 0, const graphics::FlxGraphicAsset& simpleGraphic = {});
    ~FlxSprite() override;

    void initVars() override;
    void destroy() override;
    void update(double elapsed) override;
    void prefetchParts() const override;
    void updateAnimation(double elapsed);
    void draw() override;

    virtual FlxSprite& loadGraphic(const graphics::FlxGraphicAsset& graphic, bool animated = false,
                                   int32_t width = 0, int32_t height = 0, bool unique = false,
                                   const std::string& key = "");
    virtual FlxSprite& loadGraphicFromSprite(FlxSprite& sprite);
    virtual std::shared_ptr<FlxSprite> clone();
    virtual FlxSprite& loadRotatedGraphic(const graphics::FlxGraphicAsset& graphic, int32_t rotations = 16,
                                          int32_t frame = -1, bool antiAliasing = false,
                                          bool autoBuffer = false, const std::string& key = "");
    FlxSprite& loadRotatedFrame(const FlxFramePtr& frame, int32_t rotations = 16, bool antiAliasing = false,
                                bool autoBuffer = false);
    virtual std::optional<std::vector<math::FlxPointPtr>> replaceColor(util::FlxColor color,
                                                                       util::FlxColor newColor,
                                                                       bool fetchPositions = false);
    virtual FlxSprite& makeGraphic(int32_t width, int32_t height,
                                   util::FlxColor color = util::FlxColor(0xFFFFFFFFu), bool unique = false,
                                   const std::string& key = "");
    FlxSprite& setFrames(const FlxFramesCollectionPtr& frames, bool saveAnimations = true);
    virtual void graphicLoaded() {}
    void checkEmptyFrame();

    virtual void updateHitbox();
    void centerOffsets(bool adjustPosition = false);
    void centerOrigin();
    void setGraphicSize(int32_t width = 0, int32_t height = 0);
    math::FlxPointPtr getGraphicMidpoint(math::FlxPointPtr point = nullptr);
    virtual void resetHelpers();
    void resetFrameSize();
    void resetSize();
    void resetSizeFromFrame();
    void resetFrame();
    void setFacingFlip(int32_t direction, bool flipX, bool flipY);
    virtual void stamp(FlxSprite& brush, int32_t x = 0, int32_t y = 0);
    // False for a sprite without a frame: there are no pixels to test.
    virtual bool pixelsOverlapPoint(const math::FlxPointPtr& point, int32_t mask = 0xFF,
                                    std::shared_ptr<FlxCamera> camera = nullptr);

    bool isOnScreen(const std::shared_ptr<FlxCamera>& camera = nullptr) override;
    virtual bool isSimpleRender(const std::shared_ptr<FlxCamera>& camera = nullptr);
    bool isSimpleRenderBlit(const std::shared_ptr<FlxCamera>& camera = nullptr);
    void drawSimple(const std::shared_ptr<FlxCamera>& camera);
    virtual void drawComplex(const std::shared_ptr<FlxCamera>& camera);
    virtual void drawFrame(bool force = false);
    virtual void calcFrame(bool runOnCpp = false);
    BitmapDataPtr updateFramePixels();
    virtual void updateColorTransform();
    void setColorTransform(double redMultiplier = 1, double greenMultiplier = 1, double blueMultiplier = 1,
                           double alphaMultiplier = 1, int32_t redOffset = 0, int32_t greenOffset = 0,
                           int32_t blueOffset = 0, int32_t alphaOffset = 0);
    void updateTrig();
    bool checkFlipX() const;
    bool checkFlipY() const;

    virtual BitmapDataPtr get_pixels() const;
    virtual BitmapDataPtr set_pixels(const BitmapDataPtr& pixels);
    virtual FlxFramesCollectionPtr set_frames(const FlxFramesCollectionPtr& frames);
    virtual FlxFramePtr set_frame(const FlxFramePtr& value);
    virtual FlxGraphicPtr set_graphic(const FlxGraphicPtr& value);
    int32_t set_facing(int32_t direction) override;
    virtual bool set_flipX(bool value);
    virtual bool set_flipY(bool value);
    double set_alpha(double value) override;
    virtual util::FlxColor set_color(util::FlxColor color);
    virtual std::optional<platform::BlendMode> set_blend(std::optional<platform::BlendMode> value);
    bool set_antialiasing(bool value) { return antialiasing = value; }
    bool set_useFramePixels(bool value);
    virtual math::FlxRectPtr set_clipRect(const math::FlxRectPtr& rect);
    double set_angle(double value) override;

    // The frame actually drawn (frame, or a copy of it cut to clipRect).
    const FlxFramePtr& get_drawnFrame() const { return _frame; }

    // The sprite contract, over the fields and setters above and FlxObject's.
    double get_x() const override { return x; }
    double get_y() const override { return y; }
    double get_alpha() const override { return alpha; }
    double get_angle() const override { return angle; }
    int32_t get_facing() const override { return facing; }
    bool get_moves() const override { return moves; }
    bool get_immovable() const override { return immovable; }
    double set_x(double value) override { return FlxObject::set_x(value); }
    double set_y(double value) override { return FlxObject::set_y(value); }
    bool set_moves(bool value) override { return FlxObject::set_moves(value); }
    bool set_immovable(bool value) override { return FlxObject::set_immovable(value); }
    const math::FlxPointPtr& get_offset() const override { return offset; }
    const math::FlxPointPtr& get_origin() const override { return origin; }
    const math::FlxPointPtr& get_scale() const override { return scale; }
    const math::FlxPointPtr& get_velocity() const override { return velocity; }
    const math::FlxPointPtr& get_maxVelocity() const override { return maxVelocity; }
    const math::FlxPointPtr& get_acceleration() const override { return acceleration; }
    const math::FlxPointPtr& get_drag() const override { return drag; }
    const math::FlxPointPtr& get_scrollFactor() const override { return scrollFactor; }
    void reset(double x_, double y_) override { FlxObject::reset(x_, y_); }
    void setPosition(double x_ = 0, double y_ = 0) override { FlxObject::setPosition(x_, y_); }

protected:
    struct NoSpriteVars {};
    struct OwnParts;
    // For sprite groups, which make none of the sprite's own helpers.
    FlxSprite(NoSpriteVars, double x, double y);
    struct OwnBlock;
    FlxSprite(const std::shared_ptr<OwnBlock>& block, double x, double y,
              const graphics::FlxGraphicAsset& simpleGraphic);
    void initSpriteVars();
    void adoptParts(const std::shared_ptr<OwnParts>& parts);
    // set_frame's work, without the handle it returns: the animation controller's frame step calls
    // it directly when set_frame is not overridden.
    void showFrame(const FlxFramePtr& value);
    friend class animation::FlxAnimationController;
    // Whether _point is still the object's own point (a plain FlxPoint held in its block).
    bool ownScratchPoint() const { return _ownPoints && _point.get() == &_ownPoints->point; }

    math::FlxMatrix _matrix;
    // Made by the first setFacingFlip: most sprites never set one.
    std::unique_ptr<std::unordered_map<int32_t, FacingFlip>> _facingFlip;

private:
    // isOnScreen's and drawComplex's bodies, taken in line by draw() when the sprite's class keeps
    // FlxSprite's own drawing steps.
    inline bool onScreenAsSprite(const FlxCamera& camera) const;
    inline void drawComplexAsSprite(const std::shared_ptr<FlxCamera>& camera);
};

using FlxSpritePtr = std::shared_ptr<FlxSprite>;

}  // namespace flixel
