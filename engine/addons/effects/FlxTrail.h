#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/FlxAnimation.h"
#include "engine/core/FlxSprite.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/math/FlxPoint.h"

namespace flixel::addons::effects {

// A fading trail of copies behind one sprite. Every `delay` updates the target's position (and,
// when enabled, angle, scale, frame, flips and animation) is recorded, newest first; member i
// shows the target as it was i recordings ago, fainter the further back it lies.
class FlxTrail : public group::FlxTypedSpriteGroup<FlxSprite> {
public:
    FlxSpritePtr target;
    int32_t delay = 3;
    bool xEnabled = true;  // stored only: the recorded position is always copied
    bool yEnabled = true;
    bool rotationsEnabled = true;
    bool scalesEnabled = true;
    bool framesEnabled = true;

    FlxTrail(FlxSpritePtr target, graphics::FlxGraphicAsset graphic = {}, int32_t length = 10,
             int32_t delay = 3, double alpha = 0.4, double diff = 0.05);

    void destroy() override;
    void update(double elapsed) override;

    void increaseLength(int32_t amount);
    // Forgets every recording (the points go back to the pool) and hides every copy.
    void resetTrail();
    void changeGraphic(const graphics::FlxGraphicAsset& image);
    void changeValuesEnabled(bool angle, bool x = true, bool y = true, bool scale = true);

    int32_t get_trailLength() const { return _trailLength; }
    int32_t get_counter() const { return _counter; }
    size_t get_recordedCount() const { return _recentPositions.size(); }

private:
    // Forgets every remembered position, scale, angle, frame, flip and animation.
    void clearRecent();
    template <class V>
    void cacheValue(std::vector<V>& list, const V& value);
    static void recordPoint(std::vector<math::FlxPointPtr>& list, size_t capacity, double x, double y);
    void reserveLists();

    int32_t _counter = 0;
    int32_t _trailLength = 0;
    graphics::FlxGraphicAsset _graphic;
    double _transp = 1.0;
    double _difference = 0.05;
    std::vector<math::FlxPointPtr> _recentPositions;
    std::vector<double> _recentAngles;
    std::vector<math::FlxPointPtr> _recentScales;
    std::vector<int32_t> _recentFrames;
    std::vector<bool> _recentFlipX;
    std::vector<bool> _recentFlipY;
    std::vector<std::shared_ptr<animation::FlxAnimation>> _recentAnimations;
    math::FlxPointPtr _spriteOrigin;
};

}  // namespace flixel::addons::effects
