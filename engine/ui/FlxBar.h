#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/FlxBarFillDirection.h"
#include "engine/util/FlxColor.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixel::graphics::frames {
class FlxImageFrame;
}

namespace flixel::ui {

// A sprite showing a number between min and max as a partly filled bar. The empty image covers
// the bar; the part of the filled image that stands for the value is drawn over it.
//
// Tile mode: the empty image is the sprite's own frame and the fill is a clip of the filled
// image's frame, so a value change copies no pixels; images live in the bitmap cache under keys
// made of size and colours, so equal bars share them. Blit mode: the bar owns a bitmap into which
// both images are composed whenever the value changes.
//
// The value may follow a named field of a parent object (read through the reflect registry).
class FlxBar : public FlxSprite {
public:
    using Callback = std::function<void()>;
    using ImageFramePtr = std::shared_ptr<graphics::frames::FlxImageFrame>;

    bool fixedPosition = true;
    double pxPerPercent = 0;
    math::FlxPointPtr positionOffset;
    bool killOnEmpty = false;
    double min = 0;
    double max = 100;
    double range = 0;
    double pct = 0;
    Callback emptyCallback;
    Callback filledCallback;
    reflect::ObjectRef parent;
    std::string parentVariable;
    int32_t barWidth = 100;
    int32_t barHeight = 10;

    FlxBar(double x = 0, double y = 0, FlxBarFillDirection direction = FlxBarFillDirection::LEFT_TO_RIGHT,
           int32_t width = 100, int32_t height = 10, reflect::ObjectRef parent = nullptr,
           const std::string& variable = "", double min = 0, double max = 100, bool showBorder = false);
    ~FlxBar() override;

    void destroy() override;
    void update(double elapsed) override;
    void draw() override;
    BitmapDataPtr set_pixels(const BitmapDataPtr& pixels) override;

    // Raises platform::Error when max <= min; nothing changes then.
    void setRange(double min, double max);
    void setParent(reflect::ObjectRef parent, const std::string& variable, bool track = false,
                   int32_t offsetX = 0, int32_t offsetY = 0);
    void trackParent(int32_t offsetX, int32_t offsetY);
    void stopTrackingParent(int32_t posX, int32_t posY);
    // A null callback keeps the one already set.
    void setCallbacks(Callback onEmpty, Callback onFill, bool killOnEmpty = false);

    FlxBar& createFilledBar(util::FlxColor empty, util::FlxColor fill, bool showBorder = false,
                            util::FlxColor border = util::FlxColor(0xFFFFFFFFu));
    FlxBar& createColoredEmptyBar(util::FlxColor empty, bool showBorder = false,
                                  util::FlxColor border = util::FlxColor(0xFFFFFFFFu));
    FlxBar& createColoredFilledBar(util::FlxColor fill, bool showBorder = false,
                                   util::FlxColor border = util::FlxColor(0xFFFFFFFFu));
    FlxBar& createGradientBar(const std::vector<util::FlxColor>& empty,
                              const std::vector<util::FlxColor>& fill, int32_t chunkSize = 1,
                              int32_t rotation = 180, bool showBorder = false,
                              util::FlxColor border = util::FlxColor(0xFFFFFFFFu));
    FlxBar& createGradientEmptyBar(const std::vector<util::FlxColor>& empty, int32_t chunkSize = 1,
                                   int32_t rotation = 180, bool showBorder = false,
                                   util::FlxColor border = util::FlxColor(0xFFFFFFFFu));
    FlxBar& createGradientFilledBar(const std::vector<util::FlxColor>& fill, int32_t chunkSize = 1,
                                    int32_t rotation = 180, bool showBorder = false,
                                    util::FlxColor border = util::FlxColor(0xFFFFFFFFu));
    // A missing picture falls back to a plain image of the background colour.
    FlxBar& createImageBar(const graphics::FlxGraphicAsset& empty = {},
                           const graphics::FlxGraphicAsset& fill = {},
                           util::FlxColor emptyBackground = util::FlxColor(0xFF000000u),
                           util::FlxColor fillBackground = util::FlxColor(0xFF00FF00u));
    FlxBar& createImageEmptyBar(const graphics::FlxGraphicAsset& empty = {},
                                util::FlxColor emptyBackground = util::FlxColor(0xFF000000u));
    FlxBar& createImageFilledBar(const graphics::FlxGraphicAsset& fill = {},
                                 util::FlxColor fillBackground = util::FlxColor(0xFF00FF00u));

    void updateValueFromParent();
    void updateBar();
    void updateEmptyBar();
    void updateFilledBar();
    std::string toString() const override;

    double get_value() const { return _value; }
    // Limits the value to [min, max]; returns the argument as given.
    double set_value(double value);
    double get_percent() const;
    // Counts from min: 50 on the range 10..20 gives 15. Numbers outside 0..100 are ignored.
    double set_percent(double value);
    int32_t get_numDivisions() const { return _numDivisions; }
    int32_t set_numDivisions(int32_t value);
    FlxBarFillDirection get_fillDirection() const { return _fillDirection; }
    FlxBarFillDirection set_fillDirection(FlxBarFillDirection direction);
    ImageFramePtr get_frontFrames() const;
    ImageFramePtr set_frontFrames(const ImageFramePtr& value);
    ImageFramePtr get_backFrames() const;
    ImageFramePtr set_backFrames(const ImageFramePtr& value);

    // For tests and the layout code: what the fill computation left.
    const platform::Rectangle& filledBarRect() const { return _filledBarRect; }
    const platform::Point& filledBarPoint() const { return _filledBarPoint; }
    const FlxFramePtr& frontFrame() const { return _frontFrame; }

    // The cache key text of a colour: "0x" and eight uppercase hexadecimal digits.
    static std::string hexKey(util::FlxColor color);

private:
    // Image pieces shared by the coloured and gradient paths.
    BitmapDataPtr makeColored(util::FlxColor color, bool showBorder, util::FlxColor border) const;
    BitmapDataPtr makeGradient(const std::vector<util::FlxColor>& colors, int32_t chunkSize, int32_t rotation,
                               bool showBorder, util::FlxColor border) const;
    std::string gradientKey(const std::vector<util::FlxColor>& colors, int32_t chunkSize, int32_t rotation,
                            bool showBorder, util::FlxColor border) const;
    void installEmpty(const std::string& key, const std::function<BitmapDataPtr()>& make);
    void installFilled(const std::string& key, const std::function<BitmapDataPtr()>& make);
    void ensureOwnPixels();
    void applyParentValue(const reflect::Value& read);
    const reflect::FieldRef& parentField(const std::string& name, reflect::FieldRef& cache);

    double _value = 0;
    int32_t _numDivisions = 100;
    FlxBarFillDirection _fillDirection = FlxBarFillDirection::LEFT_TO_RIGHT;
    bool _fillHorizontal = true;
    ImageFramePtr _frontFrames;
    FlxFramePtr _frontFrame;
    math::FlxRectPtr _filledFlxRect;
    BitmapDataPtr _emptyBar;
    platform::Rectangle _emptyBarRect;
    BitmapDataPtr _filledBar;
    platform::Point _zeroOffset;
    platform::Rectangle _filledBarRect;
    platform::Point _filledBarPoint;
    int32_t _maxPercent = 100;
    // The parent's fields, looked up once per parent and name.
    reflect::FieldRef _valueField;
    reflect::FieldRef _xField;
    reflect::FieldRef _yField;
};

}  // namespace flixel::ui
