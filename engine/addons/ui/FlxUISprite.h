#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/addons/ui/interfaces/IFlxUIWidget.h"
#include "engine/addons/ui/interfaces/IResizable.h"
#include "engine/core/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "platform/Dynamic.h"

namespace flixel::addons::ui {

// The image widget of the UI library: a sprite that remembers the image it was loaded from, so
// that resize always scales from that source (never from an earlier scaled copy), optionally
// holding a width-to-height ratio and keeping an anchor point in place.
class FlxUISprite : public FlxSprite, public interfaces::IFlxUIWidget, public interfaces::IResizable {
public:
    // Which dimension resize adjusts to hold the ratio.
    static constexpr int32_t RESIZE_RATIO_X = 0;
    static constexpr int32_t RESIZE_RATIO_Y = 1;
    static constexpr int32_t RESIZE_RATIO_UNKNOWN = -1;

    // Back reference to whoever uses the sprite; cleared by destroy.
    std::weak_ptr<FlxBasic> ptr_owner;
    bool recycled = false;
    // Width-to-height ratio resize holds; 0 or less holds none. Written through set_resize_ratio.
    double resize_ratio = 0;
    int32_t resize_ratio_axis = RESIZE_RATIO_Y;
    // Fractions of a size change the sprite moves back by (null: the top-left corner stays).
    // Written through set_resize_point.
    math::FlxPointPtr resize_point;
    // Cache key of the image the sprite was last loaded from through its own loadGraphic.
    std::string _originalKey;

    explicit FlxUISprite(double x = 0, double y = 0, const graphics::FlxGraphicAsset& graphic = {});

    void destroy() override;
    // Also remembers the loaded image as the source of later resizes.
    FlxSprite& loadGraphic(const graphics::FlxGraphicAsset& graphic, bool animated = false, int32_t width = 0,
                           int32_t height = 0, bool unique = false, const std::string& key = "") override;
    // Scales the remembered source to the size; without a source (or when it is missing) the
    // size stays as it is.
    void resize(double w, double h) override;

    // Shows an already scaled copy while still remembering the source.
    void loadFromScaledGraphic(const graphics::FlxGraphicAsset& graphic, bool animated = false,
                               int32_t width = 0, int32_t height = 0, bool unique = false,
                               const std::string& key = "");
    void loadGraphicAtScale(const graphics::FlxGraphicAsset& graphic, double w, double h);
    void recycle(const platform::Dynamic& unused = {});
    double set_resize_ratio(double value);
    // Stores a pooled copy of the point; null keeps the anchor already set.
    const math::FlxPointPtr& set_resize_point(const math::FlxPointPtr& point);

protected:
    // Moves the sprite back by the anchor's share of the size change.
    void anchorResize(double oldWidth, double oldHeight);
};

using FlxUISpritePtr = std::shared_ptr<FlxUISprite>;

}  // namespace flixel::addons::ui
