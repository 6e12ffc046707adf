#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/FlxSprite.h"
#include "engine/group/FlxGroup.h"
#include "platform/display/BlendMode.h"

namespace platform {
class BitmapData;
}

namespace flixel::addons::effects {

// A sprite owning one bitmap over an area of the screen: every `delay` draws it fades what the
// bitmap holds through a colour transform and stamps the current images of its group's sprites,
// which so leave fading trails. The sprites are updated and drawn elsewhere; the area only reads
// them.
class FlxTrailArea : public FlxSprite {
public:
    int32_t delay = 2;
    bool simpleRender = false;  // plain copies: no scale, rotation, colour or blend
    std::optional<platform::BlendMode> blendMode;
    std::shared_ptr<group::FlxTypedGroup<FlxSprite>> group;
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 0.8;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;

    // A width or height of 0 or less covers the game's.
    FlxTrailArea(int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0,
                 double alphaMultiplier = 0.8, int32_t delay = 2, bool simpleRender = false,
                 bool antialiasing = false, std::optional<platform::BlendMode> trailBlendMode = std::nullopt);

    void destroy() override;
    void draw() override;
    void setSize(double width, double height) override;
    double set_width(double value) override;
    double set_height(double value) override;
    double get_width() const override { return _width; }
    double get_height() const override { return _height; }

    void resetTrail();
    FlxSpritePtr add(const FlxSpritePtr& sprite);

    const std::shared_ptr<platform::BitmapData>& get_areaPixels() const { return _areaPixels; }

private:
    void remake(double width, double height);

    int32_t _counter = 0;
    double _width = 1;
    double _height = 1;
    std::shared_ptr<platform::BitmapData> _areaPixels;
};

}  // namespace flixel::addons::effects
