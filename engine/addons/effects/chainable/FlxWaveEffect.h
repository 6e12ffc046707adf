#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/addons/effects/chainable/IFlxEffect.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixel::addons::effects::chainable {

enum class FlxWaveMode { ALL = 0, START = 1, END = 2 };
enum class FlxWaveDirection { HORIZONTAL = 0, VERTICAL = 1 };

// Shifts the rows (HORIZONTAL) or columns (VERTICAL) of a bitmap along a sine wave that moves
// with time. The output is larger by twice the strength along the shift, and `offset` moves it
// back so calm lines stay where they were. START waves the part before `center` (fading out
// towards it), END the part after it (fading in); the calm part is copied as one band.
class FlxWaveEffect : public IFlxEffect {
public:
    FlxWaveMode mode = FlxWaveMode::ALL;
    double speed = 3;
    double center = 0.5;
    FlxWaveDirection direction = FlxWaveDirection::HORIZONTAL;
    int32_t wavelength = 5;
    int32_t strength = 10;

    FlxWaveEffect(std::optional<FlxWaveMode> mode = std::nullopt, int32_t strength = 10, double center = 0.5,
                  double speed = 3, int32_t wavelength = 5,
                  std::optional<FlxWaveDirection> direction = std::nullopt, double interlaceOffset = 0);

    void destroy() override;
    void update(double elapsed) override;
    std::shared_ptr<platform::BitmapData> apply(const std::shared_ptr<platform::BitmapData>& bitmap) override;
    // The unit wave value of line p; 0 where the wave is undefined (a wavelength of 0).
    double calculateOffset(double p) const;

    double get_interlaceOffset() const { return _interlaceOffset; }
    double set_interlaceOffset(double value);
    double get_time() const { return _time; }
    const std::shared_ptr<platform::BitmapData>& get_workPixels() const { return _pixels; }

private:
    double _interlaceOffset = 0;
    double _time = 0;
    platform::Point _flashPoint;
    platform::Rectangle _flashRect;
    std::shared_ptr<platform::BitmapData> _pixels;
};

}  // namespace flixel::addons::effects::chainable
